#pragma once
// A form row with a label and a drop-down button. The button only reports a tap: the
// caller opens its list through the pop-up host under the button's box and redraws the row
// with the chosen value.

#include <QWidget>
#include <functional>

class QLabel;

// Optional parameters of MyAlertButtonPage, with their defaults.
struct MyAlertButtonPageOptions
{
    bool canClick = true;
    int leftMargin = 20;
    int textWidth = 76;
    int fieldWidth = 220;
    int fieldHeight = 26;
    int fontSize = 14;
    // A picture (resource path, drawn 16 by 16) in place of the drawn chevron.
    QString arrowPicture;
};

class MyAlertButtonPage : public QWidget
{
    Q_OBJECT
public:
    using Options = MyAlertButtonPageOptions;

    MyAlertButtonPage(const QString &label, const QString &value, std::function<void()> onTap,
                      const QColor &labelColor, const QColor &valueColor, const QColor &hintColor,
                      const QColor &borderColor, Options options = Options(),
                      QWidget *parent = nullptr);

    QString value() const { return m_value; }
    void setValue(const QString &value);
    void setCanClick(bool canClick);
    // The button's box, whose window position anchors the caller's pop-up.
    QWidget *locationKey() const { return m_button; }
    // The text the button shows now ("请选择", translated, while nothing is chosen).
    QString shownText() const;
    bool showsArrow() const;
    // The width the box gives its text; a longer text is cut with an ellipsis.
    int valueRoom() const;

private:
    friend class AlertDropButton;
    std::function<void()> m_onTap;
    QString m_value;
    QColor m_labelColor, m_valueColor, m_hintColor, m_borderColor;
    Options m_options;
    QLabel *m_label = nullptr;
    QWidget *m_button = nullptr;
};
