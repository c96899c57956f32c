#include "pages/trade/option/option_trade_page.h"

OptionTradePage::OptionTradePage(QWidget *parent)
    : QWidget(parent)
{
}
