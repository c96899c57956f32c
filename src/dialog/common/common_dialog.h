#pragma once
// A yes/no confirmation: a head with the title and a close icon, the message, and the
// buttons "取消" and "确定". Only "确定" runs the confirmation callback.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class MyAlertHeadPage;

class CommonDialog : public QWidget
{
    Q_OBJECT
public:
    // `title` and `content` are shown as given (callers pass translated texts).
    CommonDialog(const QString &title, const QString &content, std::function<void()> onConfirm,
                 QWidget *parent = nullptr);

    // Shows a new dialog over the window; a tap outside does not close it.
    static CommonDialog *show(const QString &title, const QString &content,
                              std::function<void()> onConfirm);

    QString title() const { return m_title; }
    QString content() const;
    // Closes the dialog without confirming (close icon, "取消").
    void dismiss();
    // Closes the dialog, then runs the callback ("确定").
    void confirm();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme();

    QString m_title;
    std::function<void()> m_onConfirm;
    MyAlertHeadPage *m_head = nullptr;
    QLabel *m_content = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_ok = nullptr;
    QColor m_background;
};
