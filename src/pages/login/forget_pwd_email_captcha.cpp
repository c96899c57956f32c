/*
 * Runs the code button: a tap checks the address, starts the countdown and then calls the owner's
 * callback. The flag m_isEnable, not the timer, decides whether a tap counts. Label changes after
 * construction go through setCodeText(), which emits codeTextChanged. The countdown does not
 * depend on how the request ends.
 */
#include "pages/login/forget_pwd_email_captcha.h"

#include <QLineEdit>
#include <QTimer>

#include "kit/overlay.h"
#include "pages/login/login_logic.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

namespace {

const QColor kBlue = QColor::fromRgba(0xFF2992E4u);

} // namespace

ForgetPwdEmailCaptcha::ForgetPwdEmailCaptcha(std::function<void()> onSend, QWidget *parent)
    : QPushButton(parent)
    , m_onSend(std::move(onSend))
    , m_timer(new QTimer(this))
    , m_codeText(tr_("获取验证码"))
{
    setObjectName(QStringLiteral("codeButton"));
    setFixedSize(80, 26);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    m_timer->setInterval(kDefaultTickMs);
    connect(m_timer, &QTimer::timeout, this, &ForgetPwdEmailCaptcha::tick);
    connect(this, &QPushButton::clicked, this, &ForgetPwdEmailCaptcha::tap);
    setText(m_codeText);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void ForgetPwdEmailCaptcha::setController(QLineEdit *controller) { m_controller = controller; }

void ForgetPwdEmailCaptcha::setEmail(const QString &email) { m_email = email; }

QString ForgetPwdEmailCaptcha::address() const
{
    // m_controller is a QPointer, so once the input is destroyed this falls back to m_email
    // instead of reading a dangling pointer.
    return m_controller ? m_controller->text() : m_email;
}

void ForgetPwdEmailCaptcha::setTickInterval(int ms) { m_timer->setInterval(ms); }

bool ForgetPwdEmailCaptcha::isCounting() const { return m_timer->isActive(); }

void ForgetPwdEmailCaptcha::tap()
{
    if (!m_isEnable)
        return;
    // A rejected address returns before the countdown starts, so the user can correct it and tap
    // again at once.
    if (!LoginLogic::isCodeRequestAddress(address())) {
        if (kit::Overlay *overlay = kit::Overlay::instance())
            overlay->toast(tr_("请输入正确的邮箱格式"));
        return;
    }
    // Counting starts first, so m_isEnable is already false if the callback leads to another tap.
    startCountdown();
    if (m_onSend)
        m_onSend();
}

void ForgetPwdEmailCaptcha::startCountdown()
{
    m_seconds = kCountdownSeconds;
    m_isEnable = false;
    m_started = true;
    setCodeText(QStringLiteral("%1s").arg(m_seconds));
    m_timer->start();
}

void ForgetPwdEmailCaptcha::cancelCountdown() { m_timer->stop(); }

void ForgetPwdEmailCaptcha::tick()
{
    // The timer runs one step past zero. With 60 seconds, tick 60 re-opens the button and tick 61
    // stops the timer, so isCounting() stays true for one step after isEnable() does. A tap within
    // that step restarts the timer for a full count.
    if (m_seconds <= 0) {
        cancelCountdown();
        return;
    }
    --m_seconds;
    if (m_seconds == 0) {
        // The last step re-opens the button at once: "0s" is never shown.
        m_isEnable = true;
        setCodeText(tr_("重新获取"));
    } else {
        setCodeText(QStringLiteral("%1s").arg(m_seconds));
    }
}

void ForgetPwdEmailCaptcha::setCodeText(const QString &text)
{
    // Skips the signal when nothing changes, as on a theme refresh, but still writes the label if
    // the shown text differs from the stored one.
    if (m_codeText == text && this->text() == text)
        return;
    m_codeText = text;
    setText(text);
    emit codeTextChanged(text);
}

void ForgetPwdEmailCaptcha::applyTheme()
{
    // Idle labels follow the language; a running count is language-neutral.
    if (m_isEnable)
        setCodeText(tr_(m_started ? "重新获取" : "获取验证码"));
    // The one argument fills both places of %1, the text and the border.
    setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %1;"
                                 "border-radius:2px;font-size:12px;padding:0;}")
                      .arg(kBlue.name()));
}
