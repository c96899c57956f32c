/*
 * Maps each route name to a factory that makes a new page widget on every run, so building or
 * reading the table constructs no page.
 */
#include "router/qx_router.h"

#include "pages/login/login_page.h"
#include "pages/main/main_page.h"
#include "pages/market/market_page.h"
#include "pages/mine/mine_page.h"
#include "pages/optional/optional_page.h"
#include "pages/splash/splash_page.h"
#include "pages/stock/stock_page.h"
#include "pages/trade/trade_page.h"

const kit::OrderedMap<QString, kit::Router::Factory> &QxRouter::getPages()
{
    // The lambda runs on the first call only, and C++ makes that initialisation thread-safe. The
    // returned reference therefore keeps pointing at the same map for the rest of the program.
    static const kit::OrderedMap<QString, kit::Router::Factory> pages = [] {
        kit::OrderedMap<QString, kit::Router::Factory> map;
        map.insert(QStringLiteral("/"), [] { return new SplashPage; });
        map.insert(QStringLiteral("/login"), [] { return new LoginPage; });
        map.insert(QStringLiteral("/main"), [] { return new MainPage; });
        map.insert(QStringLiteral("/market"), [] { return new MarketPage; });
        map.insert(QStringLiteral("/optional"), [] { return new OptionalPage; });
        map.insert(QStringLiteral("/trade"), [] { return new TradePage; });
        map.insert(QStringLiteral("/stock"), [] { return new StockPage; });
        map.insert(QStringLiteral("/mine"), [] { return new MinePage; });
        return map;
    }();
    return pages;
}
