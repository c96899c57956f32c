#include "pages/login/login_page.h"

#include <QLabel>
#include <QVBoxLayout>

LoginPage::LoginPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginPage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("登录"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
