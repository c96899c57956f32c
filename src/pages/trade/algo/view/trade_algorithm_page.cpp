#include "pages/trade/algo/view/trade_algorithm_page.h"

TradeAlgorithmPage::TradeAlgorithmPage(QWidget *parent)
    : QWidget(parent)
{
}
