#include "pages/message/message_page.h"

#include <QLabel>
#include <QVBoxLayout>

MessagePage::MessagePage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MessagePage"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("消息"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
