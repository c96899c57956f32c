#pragma once
// State of the settings dialog's header: which tab is shown.

struct SettingHeadlineState
{
    int segSelectIndex = 0;
};
