#pragma once
// Controller of the version tab: the build's display version and the check for a newer one.

#include "kit/logic.h"
#include "pages/setting/version_info_state.h"

class VersionInfoLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit VersionInfoLogic(QObject *parent = nullptr);

    VersionInfoState &state() { return m_state; }

    void onInit() override;
    // Reads the display version of the build.
    void initVersion();
    // Asks the server whether a newer version exists, under the loading indicator: "已是最新版本"
    // or the update dialog (forced when the server says so). A refusal, a transport failure or
    // a time-out only takes the indicator away.
    void checkUpdate();

private:
    VersionInfoState m_state;
};
