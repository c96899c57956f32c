#pragma once
// Controller of the version tab: the build's display version and the check for a newer one.

#include "kit/logic.h"
#include "pages/setting/version_info_state.h"

class VersionInfoLogic : public kit::Logic
{
    Q_OBJECT
public:
    // How long the check may keep the loading indicator up before it ends with a message.
    static constexpr int kCheckTimeoutMs = 10000;

    explicit VersionInfoLogic(QObject *parent = nullptr, int checkTimeoutMs = kCheckTimeoutMs);

    VersionInfoState &state() { return m_state; }

    void onInit() override;
    // Reads the display version of the build.
    void initVersion();
    // Asks the server whether a newer version exists, under the loading indicator: "已是最新版本"
    // or the update dialog (forced when the server says so). A refusal, a transport failure, an
    // unreadable answer or no answer within the check's time takes the indicator away and
    // says why; an answer after that time is ignored.
    void checkUpdate();

private:
    VersionInfoState m_state;
    int m_checkTimeoutMs;
    // Counts the checks: an answer belongs to the latest one while it runs.
    quint64 m_check = 0;
    bool m_checking = false;
};
