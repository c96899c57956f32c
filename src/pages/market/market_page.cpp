#include "pages/market/market_page.h"

#include <QLabel>
#include <QVBoxLayout>

MarketPage::MarketPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MarketPage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("行情"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
