/*
 * Turns presses on the account panel into dialog requests, an asset reload or a web page. The
 * explanation, rate and statement actions emit dialogRequested at once, while the four money
 * operations go through openUnlessFrozen(), which emits only from the callback of the freeze
 * check. The refresh and the two web pages bypass the signal and quietly do nothing without a main
 * window or a configured address.
 */
#include "pages/mine/my_account_logic.h"

#include <QDebug>
#include <QPointer>

#include "common/config/deployment_settings.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "utils/common/app_tool.h"

MyAccountLogic::MyAccountLogic(MyAccountState state, QObject *parent)
    : kit::Logic(parent)
    , m_state(state)
{ }

void MyAccountLogic::onInit() { qDebug().noquote() << QStringLiteral("账户初始化"); }

void MyAccountLogic::assetDesc() { emit dialogRequested(Dialog::AssetDesc); }

void MyAccountLogic::todayRate() { emit dialogRequested(Dialog::TodayRate); }

void MyAccountLogic::deposit() { openUnlessFrozen(Dialog::Deposit); }

void MyAccountLogic::cash() { openUnlessFrozen(Dialog::Cash); }

void MyAccountLogic::hh() { openUnlessFrozen(Dialog::Exchange); }

void MyAccountLogic::transfer() { openUnlessFrozen(Dialog::Transfer); }

void MyAccountLogic::statement() { emit dialogRequested(Dialog::Statement); }

// The dialog is captured by value, since the callback may run after this call has returned.
// m_checking is passed by address, so one flag covers all four operations.
void MyAccountLogic::openUnlessFrozen(Dialog dialog)
{
    AppTool().unlessFrozen(
        this, [this, dialog] { emit dialogRequested(dialog); }, &m_checking);
}

void MyAccountLogic::refresh()
{
    if (auto *main = kit::Registry::instance().find<MainLogic>())
        main->unitAssetRefresh();
}

void MyAccountLogic::annualReview()
{
    const QString address = DeploymentSettings::current().annualUpdateUrl;
    if (!address.isEmpty())
        AppTool().launchInWebViewOrVC(address);
}

void MyAccountLogic::openAccount()
{
    const QString address = DeploymentSettings::current().openAccountUrl;
    if (!address.isEmpty())
        AppTool().launchInWebViewOrVC(address);
}
