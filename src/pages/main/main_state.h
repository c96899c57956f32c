#pragma once
// The session state every screen of a logged-in session reads.

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "kit/ordered_map.h"
#include "services/bean/db_user.h"
#include "services/bean/db_user_trade_account.h"
#include "services/bean/stock_position_info.h"
#include "services/bean/trade_option_model.h"
#include "services/bean/unit_asset_info.h"
#include "widgets/btn_info.h"

struct StockInfo;

// Positions of the securities account by inner code, in the order of the last holdings reply.
using PositionMap = kit::OrderedMap<QString, std::shared_ptr<StockPositionInfo>>;

struct MainState
{
    // Highlighted item of the navigation rail, 0 to 4.
    int selectedIndex = 0;
    // The five rail items.
    QList<BtnInfo> itemList;
    // The quick-order button of the bottom bar.
    BtnInfo orderBtn;
    BtnInfo networkConnectedBtn;
    BtnInfo networkErrorBtn;
    // The message button of the title bar; isSelected marks that it opened page 5.
    BtnInfo messageBtn;
    // Page shown by the page view: 0 market, 1 watch list, 2 stock, 3 trade, 4 account, 5 messages.
    int currentPage = 0;
    // True while both sockets are meant to be connected.
    bool reconnect = true;
    // The network button shows "网络异常" (true) or "已连接" (false).
    bool networkError = false;
    // A socket is down (its server went away, say) while both are meant to be connected:
    // the button shows the lost connection too, until both are back.
    bool socketsDown = false;
    // The network button shown in the bottom bar.
    const BtnInfo &networkStatusBtn() const
    {
        return networkError || socketsDown ? networkErrorBtn : networkConnectedBtn;
    }
    // Unread notices exist: the message button shows a red dot.
    bool showMessageDot = false;
    // Index quotes of the bottom bar, the reference store's own objects.
    QList<std::shared_ptr<StockInfo>> indexInfos;
    // Positions with their live profit and loss; the records are shared with the screens.
    PositionMap positionList;
    // Option contracts of the last option-list reply.
    QList<TradeOptionModel> optionList;
    // Counts the option-list loads: a view tells a new list from a price change by it.
    quint64 optionListLoads = 0;
    // Asset records of the securities account; the HKD one carries the live account figures.
    std::shared_ptr<UnitAssetInfo> hkdUnitAsset;
    std::shared_ptr<UnitAssetInfo> cnhUnitAsset;
    // Account state: 0 no securities account enabled, 1 enabled but not logged in, 2 logged in.
    int loginType = 0;
    // 0 individual; 1 or -1 institution.
    int organUserType = 0;
    // The stored user and securities trade account (account type 3).
    std::optional<DBUser> user;
    std::optional<DBUserTradeAccount> tradeAccount;
};
