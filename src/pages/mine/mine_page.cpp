#include "pages/mine/mine_page.h"

#include <QLabel>
#include <QVBoxLayout>

MinePage::MinePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MinePage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("我的"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
