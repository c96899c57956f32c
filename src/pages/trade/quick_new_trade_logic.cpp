#include "pages/trade/quick_new_trade_logic.h"

QuickNewTradeLogic::QuickNewTradeLogic(QObject *parent) : kit::Logic(parent) { }
