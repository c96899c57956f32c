#include "pages/setting/setting_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

SettingDialog::SettingDialog(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingDialog"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("设置"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}
