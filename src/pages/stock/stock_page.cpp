#include "pages/stock/stock_page.h"

#include <QLabel>
#include <QVBoxLayout>

StockPage::StockPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StockPage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("个股"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
