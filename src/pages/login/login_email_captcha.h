#pragma once
// The code button of the e-mail page: checks the address, asks for a code and then refuses
// taps for a 60-second countdown that it shows as "60s" ... "1s" and ends with "重新获取".

#include <QLabel>
#include <QPointer>
#include <functional>

class QLineEdit;
class QTimer;

class LoginEmailCaptcha : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;

    // `tickMs` is the length of one countdown step (one second in the window).
    LoginEmailCaptcha(QLineEdit *controller, std::function<void()> onSend, int tickMs = 1000,
                      QWidget *parent = nullptr);

    bool isEnable() const { return m_isEnable; }
    QString codeText() const { return m_codeText; }
    int seconds() const { return m_seconds; }
    // Runs a tap as a click does.
    void tap();

    void _startTimer();
    void _cancelTimer();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void tick();
    void setCodeText(const QString &text);

    QPointer<QLineEdit> m_controller;
    std::function<void()> m_onSend;
    int m_tickMs;
    bool m_isEnable = true;
    QTimer *m_timer = nullptr;
    int m_seconds = 0;
    QString m_codeText;
};
