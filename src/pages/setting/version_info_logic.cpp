/*
 * Supplies the version text and runs one update check at a time. A check ends through a single
 * shared function, called by the timeout, the answer and the failure alike; whichever comes first
 * takes the indicator away and reports, and the others find the check over and stay silent.
 */
#include "pages/setting/version_info_logic.h"

#include <QDebug>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include "dialog/update/update_front_page.h"
#include "kit/overlay.h"
#include "services/api/version_api.h"
#include "services/bean/version_result_data.h"
#include "utils/http/http_manager.h"
#include "utils/http/loading.h"
#include "utils/translation/translate.h"

VersionInfoLogic::VersionInfoLogic(QObject *parent, int checkTimeoutMs)
    : kit::Logic(parent)
    , m_checkTimeoutMs(checkTimeoutMs)
{ }

void VersionInfoLogic::onInit() { initVersion(); }

void VersionInfoLogic::initVersion()
{
    m_state.versionText = VersionApi::getVersion();
    update();
}

void VersionInfoLogic::checkUpdate()
{
    if (m_checking)
        return;
    m_checking = true;
    const quint64 check = ++m_check;
    Loading::show();
    // The request's callbacks can run after this controller is gone, so they hold a guarded
    // pointer instead of `this`.
    QPointer<VersionInfoLogic> self(this);
    // Ends the check: false when it had ended already (timed out) or this controller is gone
    // (whose indicator still goes).
    const auto end = [self, check] {
        if (!self) {
            Loading::dismiss();
            return false;
        }
        // The number tells a late answer from the current one: if check 1 times out and check 2 is
        // running, answer 1 finds m_checking true but 2 != 1, and is dropped.
        if (!self->m_checking || self->m_check != check)
            return false;
        self->m_checking = false;
        Loading::dismiss();
        return true;
    };
    // The timer is not cancelled by an answer; it still fires, and end() then returns false.
    QTimer::singleShot(m_checkTimeoutMs, this, [end] {
        if (end())
            kit::toast(HttpManager::receiveTimeoutText());
    });
    VersionApi::getVersionConfigure(
        [end](const QJsonValue &data) {
            // Ending comes before parsing, so the indicator goes even when the answer turns out
            // unreadable.
            if (!end())
                return;
            codec::Error error;
            // No data at all: nothing newer is on offer.
            const QJsonValue object = data.isNull() || data.isUndefined() ? QJsonObject() : data;
            const std::optional<VersionResultData> version
                = codec::read<VersionResultData>(object, &error);
            if (!version) {
                qWarning().noquote() << "version check: unreadable answer:" << error.text();
                kit::toast(HttpManager::badFormatText());
                return;
            }
            // The flag is compared as text, so only exactly "1" leads to the update dialog.
            if (version->hasNewVersion != QLatin1String("1")) {
                if (kit::Overlay *overlay = kit::Overlay::instance())
                    overlay->toast(tr_("已是最新版本"));
                return;
            }
            UpdateFrontPage::show(version->forceUpdate == QLatin1String("1"), version->versionName,
                                  version->url);
        },
        [end](const BaseResponse &envelope) {
            if (end())
                kit::toast(envelope.msg);
        });
}
