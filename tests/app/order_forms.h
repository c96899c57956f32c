#pragma once
// The order forms of the running terminal as a user reaches them: the docked form of the trade
// tab and the quick order of the main window's order button, an instrument loaded into either
// (its quote snapshot and its rules answered), a price typed into its field.

#include <QLineEdit>
#include <QTest>
#include <functional>

#include "pages/splash/splash_logic.h"
#include "pages/trade/order_trade/common/add_sub_button_page.h"
#include "pages/trade/quick_new/quick_new_buy_logic.h"
#include "pages/trade/quick_new/quick_new_buy_page.h"
#include "pages/trade/quick_new_trade_page.h"
#include "pages/trade/trade_logic.h"
#include "pages/trade/trade_new/logic/trade_new_buy_logic.h"
#include "pages/trade/trade_new/view/trade_new_buy_page.h"
#include "pages/trade/trade_new/view/trade_new_page.h"
#include "peer_session.h"
#include "peer_server.h"
#include "test_support.h"
#include "widgets/qx_click_image_and_title_btn.h"

namespace orderforms {

inline const QString kRules = QStringLiteral("FinanceAppAPI/trade/queryMinChange");
inline const QString kTick = QStringLiteral("HqQueryApi/GetTick");
inline const QString kTencent = QStringLiteral("00700_XHKG");

inline std::shared_ptr<StockInfo> instrument(const QString &innerCode)
{
    return kit::Registry::instance().find<SplashLogic>()->state().stockListMaps.value(innerCode);
}

// Loads an instrument into a form (`choose`) and waits for its quote snapshot and rules.
template <class Logic> bool load(PeerServer &peer, Logic *form, const std::function<void()> &choose)
{
    const int ticks = peer.requestCount(kTick);
    const int rules = peer.requestCount(kRules);
    choose();
    return testsupport::waitUntil([&] {
               return peer.requestCount(kTick) > ticks && peer.requestCount(kRules) > rules
                   && form->form().changeModel.has_value();
           })
        && testsupport::everyRequestAnswered();
}

// Types `text` into a form's price field as the user does.
inline bool typePrice(QWidget *form, const QString &text)
{
    auto *price = form->findChild<AddSubButtonPage *>(QStringLiteral("priceField"));
    if (!price)
        return false;
    price->field()->setFocus();
    price->field()->selectAll();
    QTest::keyClicks(price->field(), text);
    testsupport::drainEvents();
    return true;
}

} // namespace orderforms
