#include "pages/splash/splash_page.h"

#include <QLabel>
#include <QVBoxLayout>

SplashPage::SplashPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashPage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Splash"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
