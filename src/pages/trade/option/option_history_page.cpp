#include "pages/trade/option/option_history_page.h"

OptionHistoryPage::OptionHistoryPage(QWidget *parent)
    : QWidget(parent)
{
}
