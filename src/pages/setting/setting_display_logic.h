#pragma once
// Controller of the display tab: switches the language and the theme of the whole terminal.

#include "kit/logic.h"
#include "pages/setting/setting_display_state.h"

class SettingDisplayLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit SettingDisplayLogic(QObject *parent = nullptr);

    SettingDisplayState &state() { return m_state; }

    // 0 simplified Chinese, else English: applied at once, stored under "language" and
    // announced with EventLanguage.
    void getLanguageButton(int index);
    // 0 dark, 1 light: stored under "topicColor" (2 dark, 1 light) and applied.
    void getThemeSet(int index);

private:
    SettingDisplayState m_state;
};
