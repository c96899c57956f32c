/*
 * Opens the configured account-opening address through AppTool; the address is read at each call,
 * and an empty one does nothing.
 */
#include "pages/trade/account/trade_account_logic.h"

#include "common/config/deployment_settings.h"
#include "utils/common/app_tool.h"

TradeAccountLogic::TradeAccountLogic(TradeAccountState state, QObject *parent)
    : kit::Logic(parent)
    , m_state(state)
{ }

void TradeAccountLogic::openAccount()
{
    const QString address = DeploymentSettings::current().openAccountUrl;
    if (!address.isEmpty())
        AppTool().launchInWebViewOrVC(address);
}
