#include "pages/trade/trade_page.h"

#include <QLabel>
#include <QVBoxLayout>

TradePage::TradePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TradePage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("交易"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
