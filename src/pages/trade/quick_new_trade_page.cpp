#include "pages/trade/quick_new_trade_page.h"

#include <QLabel>
#include <QVBoxLayout>

QuickNewTradePage::QuickNewTradePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuickNewTradePage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("快捷下单"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
