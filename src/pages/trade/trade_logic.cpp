#include "pages/trade/trade_logic.h"

TradeLogic::TradeLogic(QObject *parent) : kit::Logic(parent) { }
