#include "peer_routes.h"

#include "algo_modes.h"
#include "finance_apply_modes.h"
#include "bank_card_modes.h"
#include "finance_record_modes.h"
#include "flow_modes.h"
#include "funds_modes.h"
#include "option_modes.h"
#include "peer_server.h"
#include "mine_modes.h"
#include "position_modes.h"
#include "routes_a.h"
#include "routes_b.h"
#include "safety_modes.h"
#include "state_a.h"
#include "state_b.h"
#include "setting_modes.h"
#include "trade_page_modes.h"
#include "trading_day.h"
#include "watch_list_modes.h"

void installPeerRoutes(PeerServer &peer)
{
    // The demo accounts' seeded rows are priced by the market history the peer gives.
    peer.state<peer::StateB>().history = [&peer](const QString &innerCode, const QDateTime &asOf) {
        return peer.state<peer::StateA>().seriesAt(innerCode, asOf);
    };
    // Each endpoint family adds one line here, e.g. installLoginRoutes(peer).
    installRoutesA(peer);
    installRoutesB(peer);
    peer::installWatchListModes(peer);
    peer::installSettingModes(peer);
    peer::installSafetyModes(peer);
    peer::installTradePageModes(peer);
    peer::installPositionModes(peer);
    peer::installFlowModes(peer);
    peer::installMineModes(peer);
    peer::installAlgoModes(peer);
    peer::installFundsModes(peer);
    peer::installBankCardModes(peer);
    peer::installOptionModes(peer);
    peer::installFinanceApplyModes(peer);
    peer::installFinanceRecordModes(peer);
    // Last: the accounts the families seed start their day at their first use.
    peer::installTradingDay(peer);
}
