#pragma once
// Controller of the basic information tab: redraws the masked phone and e-mail after a change,
// guards the change buttons against a frozen account and logs the user out.

#include "kit/logic.h"
#include "pages/setting/basic_info_state.h"

class BasicInfoLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit BasicInfoLogic(QObject *parent = nullptr);

    BasicInfoState &state() { return m_state; }

    // Subscribes to RefreshBasicInfo, which redraws "basic_contact".
    void onInit() override;
    void onClose() override;

    // "修改" of the phone or the e-mail row: a frozen account gets the freeze notice.
    void modifyPhone();
    void modifyEmail();
    // Asks the server to end the session; only when it accepts does the session end here.
    void loginOut();

private:
    void afterFreezeCheck(bool phone);

    BasicInfoState m_state;
};
