#pragma once
// The labelled "详细信息" box of the bank-card dialog: a multi-line input of at most 300
// characters in an outlined box, with an information icon beside the label.

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;

class MyBankOtherPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxLength = 300;

    MyBankOtherPage(bool isHighlighted, std::function<void()> onLabelTap,
                    std::function<void()> onTap, std::function<void(const QString &)> onChanged,
                    QWidget *parent = nullptr);

    // The input holding the details (the caller's text controller).
    QPlainTextEdit *controller() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    QWidget *labelBox() const { return m_labelBox; }
    QColor outlineColor() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyTheme();
    void onTextChanged();

    bool m_highlighted;
    std::function<void()> m_onLabelTap;
    std::function<void()> m_onTap;
    std::function<void(const QString &)> m_onChanged;
    QWidget *m_labelBox = nullptr;
    QLabel *m_label = nullptr;
    QLabel *m_icon = nullptr;
    QWidget *m_box = nullptr;
    QPlainTextEdit *m_edit = nullptr;
    // The field's viewport, as the event filter was installed on it.
    QObject *m_editViewport = nullptr;
    QString m_previous;
    bool m_reverting = false;
};
