/*
 * Turns a label into a code button with a countdown. A click or tap() checks the address in the
 * borrowed field, starts the timer and then calls the send callback; tick() counts down and
 * enables the label again at zero. m_isEnable is the gate, and the countdown runs whether or not
 * sending succeeds.
 */
#include "pages/login/login_email_captcha.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include "kit/overlay.h"
#include "pages/login/login_logic.h"
#include "utils/translation/translate.h"

LoginEmailCaptcha::LoginEmailCaptcha(QLineEdit *controller, std::function<void()> onSend,
                                     int tickMs, QWidget *parent)
    : QLabel(parent)
    , m_controller(controller)
    , m_onSend(std::move(onSend))
    , m_tickMs(tickMs)
{
    setObjectName(QStringLiteral("loginEmailCaptcha"));
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setStyleSheet(QStringLiteral("color: #F2BE49; font-size: 13px; background: transparent;"));
    setCodeText(tr_("获取验证码"));
}

void LoginEmailCaptcha::setCodeText(const QString &text)
{
    m_codeText = text;
    setText(text);
}

void LoginEmailCaptcha::tap()
{
    if (!m_isEnable)
        return;
    const QString email = m_controller ? m_controller->text() : QString();
    if (!LoginLogic::isCodeRequestAddress(email)) {
        if (auto *overlay = kit::Overlay::instance())
            overlay->toast(tr_("请输入正确的邮箱格式"));
        return;
    }
    // Disables the label before the callback runs, so a tap arriving during sending returns at
    // once.
    _startTimer();
    if (m_onSend)
        m_onSend();
}

void LoginEmailCaptcha::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void LoginEmailCaptcha::_startTimer()
{
    _cancelTimer();
    m_seconds = kSeconds;
    m_isEnable = false;
    setCodeText(QStringLiteral("%1s").arg(kSeconds));
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &LoginEmailCaptcha::tick);
    m_timer->start(m_tickMs);
}

void LoginEmailCaptcha::tick()
{
    // Tick 60 enables the label again; tick 61 lands here and stops the timer, unless a new tap
    // has already replaced it.
    if (m_seconds <= 0) {
        _cancelTimer();
        return;
    }
    --m_seconds;
    if (m_seconds > 0) {
        setCodeText(QStringLiteral("%1s").arg(m_seconds));
    } else {
        m_isEnable = true;
        setCodeText(tr_("重新获取"));
    }
}

void LoginEmailCaptcha::_cancelTimer()
{
    if (!m_timer)
        return;
    // tick() gets here from the timer's own signal, so deletion is deferred.
    m_timer->stop();
    m_timer->deleteLater();
    m_timer = nullptr;
}
