#pragma once
// The "获取验证码" button of the code dialogs: blue text in a blue outline, 80 by 25; a tap
// runs the send action only while sending is allowed (it shows the countdown otherwise).

#include <QPushButton>
#include <functional>

class MyEmailSendCodePage : public QPushButton
{
    Q_OBJECT
public:
    MyEmailSendCodePage(bool isCanSend, const QString &text, std::function<void()> onSend,
                        QWidget *parent = nullptr);

    void setState(bool isCanSend, const QString &text);
    bool isCanSend() const { return m_isCanSend; }

private:
    bool m_isCanSend;
    std::function<void()> m_onSend;
};
