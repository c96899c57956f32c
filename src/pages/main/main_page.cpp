#include "pages/main/main_page.h"

#include <QLabel>
#include <QVBoxLayout>

MainPage::MainPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MainPage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Main"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
