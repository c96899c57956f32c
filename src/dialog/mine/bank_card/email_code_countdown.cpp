/*
 * Requests an e-mailed code and then counts down tick by tick, writing into three fields the owner
 * lends by reference. Control runs from send() through the reply to start(), then tick() until it
 * calls stop(), which is also the reset. m_sending covers the wait for the reply and m_timer the
 * time after it, so together they hold back a second request.
 */
#include "dialog/mine/bank_card/email_code_countdown.h"

#include <QPointer>
#include <QTimer>

#include "kit/overlay.h"
#include "services/api/bank_card_api.h"
#include "utils/http/loading.h"
#include "utils/translation/translate.h"

EmailCodeCountdown::EmailCodeCountdown(int &countdownTime, bool &isCanSend, QString &sendString,
                                       std::chrono::milliseconds tick,
                                       std::function<void()> changed, QObject *parent)
    : QObject(parent)
    , m_countdownTime(countdownTime)
    , m_isCanSend(isCanSend)
    , m_sendString(sendString)
    , m_tick(tick)
    , m_changed(std::move(changed))
{
}

QString EmailCodeCountdown::idleText() { return tr_("获取验证码"); }

bool EmailCodeCountdown::isRunning() const
{
    // The timer test matters before the first tick, when the count is still 60 although the
    // countdown has begun.
    return m_countdownTime != kSeconds || m_timer != nullptr;
}

void EmailCodeCountdown::send(const QString &email)
{
    // The first tick comes one interval after the acceptance: the timer already counts as a
    // running countdown, so a second tap in that interval sends no second code.
    if (m_sending || isRunning())
        return;
    m_sending = true;
    Loading::show();
    // The reply can arrive after the dialog has gone. The loading indicator is dismissed before
    // this pointer is tested, so it does not stay on screen in that case.
    QPointer<EmailCodeCountdown> self(this);
    BankCardApi::sendEmailCode(
        ReqSendVefCode { .email = email, .type = QStringLiteral("2") },
        [self](const QString &) {
            Loading::dismiss();
            if (!self)
                return;
            self->m_sending = false;
            self->start();
        },
        [self](const QString &message) {
            Loading::dismiss();
            if (!self)
                return;
            self->m_sending = false;
            if (kit::Overlay *overlay = kit::Overlay::instance())
                overlay->toast(message);
        });
}

void EmailCodeCountdown::start()
{
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setInterval(m_tick);
    connect(m_timer, &QTimer::timeout, this, &EmailCodeCountdown::tick);
    m_timer->start();
}

void EmailCodeCountdown::tick()
{
    // Starting from 60, the first tick shows "59S" and the sixtieth "0S"; the next one finds 0 and
    // resets, so the button returns after 61 intervals.
    if (m_countdownTime > 0) {
        --m_countdownTime;
        m_isCanSend = false;
        m_sendString = QString::number(m_countdownTime) + QLatin1Char('S');
        if (m_changed)
            m_changed();
        emit stateChanged();
        return;
    }
    stop();
}

void EmailCodeCountdown::stop()
{
    if (m_timer) {
        m_timer->stop();
        // stop() can run inside this timer's own timeout signal, by way of tick(), so the timer
        // must not be deleted on the spot. Clearing the pointer makes isRunning() false before the
        // listeners below are told.
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    m_countdownTime = kSeconds;
    m_isCanSend = true;
    m_sendString = idleText();
    if (m_changed)
        m_changed();
    emit stateChanged();
}
