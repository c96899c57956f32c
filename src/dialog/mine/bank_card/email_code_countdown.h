#pragma once
// The "获取验证码" button's behaviour shared by the card-change and card-deletion dialogs: the
// request of an e-mailed code and, once the server accepted it, the countdown that keeps the
// button disabled (59S ... 0S) until a new code may be asked for. It writes the dialog state's
// own fields (seconds left, sending allowed, button text) and reports every change.

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>

class QTimer;

class EmailCodeCountdown : public QObject
{
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTick { 1000 };
    static constexpr int kSeconds = 60;

    // `countdownTime`, `isCanSend` and `sendString` are the dialog state's fields; they must
    // outlive this object. `changed` runs after every change of them.
    EmailCodeCountdown(int &countdownTime, bool &isCanSend, QString &sendString,
                       std::chrono::milliseconds tick, std::function<void()> changed,
                       QObject *parent = nullptr);

    // Asks the server to e-mail a code to `email` ("type" "2") under the loading indicator.
    // Nothing happens while a request is out or a countdown runs. Accepted: the countdown
    // starts; refused: the message text as a toast and no countdown.
    void send(const QString &email);
    // Stops a running countdown and puts the button back to "获取验证码".
    void stop();

    bool isRunning() const;
    bool isSending() const { return m_sending; }

    // The idle text of the button in the current language.
    static QString idleText();

signals:
    // The fields changed (a tick, or the reset); sent at once, one per change.
    void stateChanged();

private:
    void start();
    void tick();

    int &m_countdownTime;
    bool &m_isCanSend;
    QString &m_sendString;
    std::chrono::milliseconds m_tick;
    std::function<void()> m_changed;
    QTimer *m_timer = nullptr;
    bool m_sending = false;
};
