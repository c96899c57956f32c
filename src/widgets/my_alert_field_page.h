#pragma once
// A form row with a label and a text input that applies the form's input rules: a length
// limit and, for numbers, digits (and one point) with a limited number of decimals; for card
// and account numbers, digits and letters as typed. An optional unit text sits inside the
// input's right end.

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class MyAlertFieldRules;

// Optional parameters of MyAlertFieldPage, with their defaults.
struct MyAlertFieldPageOptions
{
    QColor textColor = QColor(0xFFC5CDD8); // label and unit text
    int leftMargin = 20;
    int textWidth = 76;
    int leftFontSize = 14;
    int fieldWidth = 220;
    int fieldHeight = 28;
    int fontSize = 14;
    bool isCanEdit = true;
    bool isNumber = false;
    bool isDecimal = true;
    int digitInt = 2; // with isNumber: the most decimals
    // A card or account number: text of digits and Latin letters (and the blanks and hyphens
    // of a written number) kept as typed, leading zeros included; no point and no number
    // rule; every other character is dropped. `maxTextCount` then bounds the digits and
    // letters, not the blanks and hyphens.
    bool isAccountNumber = false;
    int maxTextCount = 20;
    bool isSuffer = false;
    QString sufferName = QStringLiteral("HKD");
    int sufferWidth = 40;
    std::function<void(const QString &)> onValueChanged {};
    std::function<void()> onTapBlock {};
};

class MyAlertFieldPage : public QWidget
{
    Q_OBJECT
public:
    using Options = MyAlertFieldPageOptions;

    MyAlertFieldPage(const QString &label, const QString &hint, const QColor &borderColor,
                     const QColor &inputColor, const QColor &hintColor, Options options = Options(),
                     QWidget *parent = nullptr);

    // The input: holds the text (the caller's text controller) and takes the focus.
    QLineEdit *controller() const { return m_edit; }
    QString text() const;
    // Shows the program's text as it is (the input rules judge only the user's edits); every
    // text a caller writes into the input goes through here.
    void setText(const QString &text);
    void setCanEdit(bool canEdit);
    // The outline colour drawn now: enabled, focused or disabled.
    QColor outlineColor() const;
    QLabel *unitLabel() const { return m_unit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();

    QColor m_borderColor, m_inputColor, m_hintColor;
    Options m_options;
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QLabel *m_unit = nullptr;
    MyAlertFieldRules *m_rules = nullptr;
};
