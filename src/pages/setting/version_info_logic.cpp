#include "pages/setting/version_info_logic.h"

#include <QDebug>
#include <QJsonObject>
#include <QPointer>

#include "dialog/update/update_front_page.h"
#include "kit/overlay.h"
#include "services/api/version_api.h"
#include "services/bean/version_result_data.h"
#include "utils/http/loading.h"
#include "utils/translation/translate.h"

VersionInfoLogic::VersionInfoLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void VersionInfoLogic::onInit() { initVersion(); }

void VersionInfoLogic::initVersion()
{
    m_state.versionText = VersionApi::getVersion();
    update();
}

void VersionInfoLogic::checkUpdate()
{
    Loading::show();
    VersionApi::getVersionConfigure(
        [](const QJsonValue &data) {
            Loading::dismiss();
            codec::Error error;
            // No data at all: nothing newer is on offer.
            const QJsonValue object = data.isNull() || data.isUndefined() ? QJsonObject() : data;
            const std::optional<VersionResultData> version
                = codec::read<VersionResultData>(object, &error);
            if (!version) {
                qWarning().noquote() << "version check: unreadable answer:" << error.text();
                return;
            }
            if (version->hasNewVersion != QLatin1String("1")) {
                if (kit::Overlay *overlay = kit::Overlay::instance())
                    overlay->toast(tr_("已是最新版本"));
                return;
            }
            UpdateFrontPage::show(version->forceUpdate == QLatin1String("1"), version->versionName,
                                  version->url);
        },
        [](const BaseResponse &) { Loading::dismiss(); });
}
