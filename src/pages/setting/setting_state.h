#pragma once
// State of the setting screen.

struct SettingState
{
};
