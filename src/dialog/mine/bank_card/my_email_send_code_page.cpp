/*
 * Draws the send button and gates its clicks: the owner pushes the permission and the label
 * through setState(), and a click runs the stored action only while the permission holds.
 */
#include "dialog/mine/bank_card/my_email_send_code_page.h"

MyEmailSendCodePage::MyEmailSendCodePage(bool isCanSend, const QString &text,
                                         std::function<void()> onSend, QWidget *parent)
    : QPushButton(text, parent)
    , m_isCanSend(isCanSend)
    , m_onSend(std::move(onSend))
{
    setObjectName(QStringLiteral("sendCodeButton"));
    setFixedSize(80, 25);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QPushButton{color:#2992E4;background:transparent;"
                                 "border:1px solid #2992E4;border-radius:2px;font-size:12px;"
                                 "padding:0;}"));
    connect(this, &QPushButton::clicked, this, [this] {
        if (m_isCanSend && m_onSend)
            m_onSend();
    });
}

void MyEmailSendCodePage::setState(bool isCanSend, const QString &text)
{
    // The button stays enabled for Qt even when sending is not allowed, so clicks still arrive;
    // the flag tested in the click handler is what stops them, and the cursor only shows it.
    m_isCanSend = isCanSend;
    setText(text);
    setCursor(isCanSend ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
