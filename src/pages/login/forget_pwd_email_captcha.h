#pragma once
// The "获取验证码" button of the forgotten-password dialogs: checks the target address, then
// refuses further taps for a minute while it counts the seconds down on its label.

#include <QPointer>
#include <QPushButton>
#include <functional>

class QLineEdit;
class QTimer;

class ForgetPwdEmailCaptcha : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int kCountdownSeconds = 60;
    static constexpr int kDefaultTickMs = 1000;

    // `onSend` asks the server for the code; it runs after the countdown has started.
    explicit ForgetPwdEmailCaptcha(std::function<void()> onSend, QWidget *parent = nullptr);

    // The target address: the text of `controller` when one is set, else `email`.
    void setController(QLineEdit *controller);
    void setEmail(const QString &email);
    QString address() const;

    // Length of one countdown step (one second unless a test shortens it).
    void setTickInterval(int ms);

    bool isEnable() const { return m_isEnable; }
    QString codeText() const { return m_codeText; }
    int seconds() const { return m_seconds; }
    bool isCounting() const;

    // What a tap does: ignored while counting; a malformed address gets a toast; otherwise the
    // countdown starts and the code is requested.
    void tap();

signals:
    void codeTextChanged(const QString &text);

private:
    void startCountdown();
    void cancelCountdown();
    void tick();
    void setCodeText(const QString &text);
    void applyTheme();

    std::function<void()> m_onSend;
    QPointer<QLineEdit> m_controller;
    QString m_email;
    bool m_isEnable = true;
    QTimer *m_timer = nullptr;
    int m_seconds = 0;
    QString m_codeText;
    bool m_started = false; // a countdown has run: the label's idle text is "重新获取"
};
