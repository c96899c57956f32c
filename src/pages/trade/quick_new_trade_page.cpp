#include "pages/trade/quick_new_trade_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "services/bean/stock_info.h"

QuickNewTradePage::QuickNewTradePage(QWidget *parent) : QuickNewTradePage(nullptr, parent) { }

QuickNewTradePage::QuickNewTradePage(std::shared_ptr<StockInfo> stock, QWidget *parent)
    : QWidget(parent), m_stock(std::move(stock))
{
    setObjectName(QStringLiteral("QuickNewTradePage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("快捷下单"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    if (m_stock) {
        auto *instrument = new QLabel(m_stock->code + QLatin1Char(' ') + m_stock->name, this);
        instrument->setObjectName(QStringLiteral("quickOrderInstrument"));
        instrument->setTextFormat(Qt::PlainText);
        instrument->setAlignment(Qt::AlignCenter);
        layout->addWidget(instrument);
    }
}
