#include "pages/stock/stock_logic.h"

StockLogic::StockLogic(QObject *parent) : kit::Logic(parent) { }
