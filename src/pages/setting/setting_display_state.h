#pragma once
// State of the display tab: the language and theme chosen.

struct SettingDisplayState
{
    // 0 simplified Chinese, 1 English (another stored value selects neither).
    int languageIndex = 0;
    bool isDark = true;
    // 0 dark, 1 light.
    int themeIndex = 0;
};
