#pragma once
// View of the setting screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/setting/setting_logic.h"

class SettingDialog : public QWidget
{
    Q_OBJECT
public:
    explicit SettingDialog(QWidget *parent = nullptr);

    SettingLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<SettingLogic> m_logic{ this };
};
