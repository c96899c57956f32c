/*
 * Keeps the screen's state by value, so references from state() end with the controller.
 */
#pragma once
// Controller of the setting screen.

#include "kit/logic.h"
#include "pages/setting/setting_state.h"

class SettingLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit SettingLogic(QObject *parent = nullptr);

    SettingState &state() { return m_state; }

private:
    SettingState m_state;
};
