#pragma once
// The session state every screen of a logged-in session reads.

#include <QList>
#include <memory>

#include "widgets/btn_info.h"

class StockInfo;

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
    // The network button shown in the bottom bar.
    const BtnInfo &networkStatusBtn() const { return networkError ? networkErrorBtn : networkConnectedBtn; }
    // Unread notices exist: the message button shows a red dot.
    bool showMessageDot = false;
    // Index quotes of the bottom bar, the reference store's own objects.
    QList<std::shared_ptr<StockInfo>> indexInfos;
    // Account state: 0 no securities account enabled, 1 enabled but not logged in, 2 logged in.
    int loginType = 0;
    // 0 individual; 1 or -1 institution.
    int organUserType = 0;
};
