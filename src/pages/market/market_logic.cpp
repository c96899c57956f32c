#include "pages/market/market_logic.h"

#include "utils/eventbus/eventbus_util.h"

MarketLogic::MarketLogic(QObject *parent) : kit::Logic(parent) { }

void MarketLogic::onStockDoubleClick(const std::shared_ptr<StockInfo> &stock)
{
    eventbus().fire(EventChooseStock{ stock, false, false });
    eventbus().fire(EventJumpPageView{ 2 });
}
