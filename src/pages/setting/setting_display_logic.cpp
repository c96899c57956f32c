/*
 * Applies a language or theme choice: records it in the state, passes it on, then calls update.
 */
#include "pages/setting/setting_display_logic.h"

#include "common/tool/theme_utils.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/messages.h"

SettingDisplayLogic::SettingDisplayLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void SettingDisplayLogic::getLanguageButton(int index)
{
    m_state.languageIndex = index;
    // Locale now, then the stored choice and EventLanguage.
    Messages::instance()->switchLanguage(index != 0);
    update();
}

void SettingDisplayLogic::getThemeSet(int index)
{
    m_state.themeIndex = index;
    m_state.isDark = index == 0;
    // Index 0 is dark and stores 2; any other index stores 1.
    SPUtil::instance().setInt(m_state.isDark ? 2 : 1);
    ThemeUtils::changeTheme();
    update();
}
