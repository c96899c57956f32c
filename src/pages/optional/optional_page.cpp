#include "pages/optional/optional_page.h"

#include <QLabel>
#include <QVBoxLayout>

OptionalPage::OptionalPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OptionalPage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("自选"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
