#pragma once
// Switches the theme as the settings dialog does, for the tests of what a live switch shows.

#include "common/tool/theme_utils.h"
#include "test_support.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace testsupport {

// Stores the theme (light or dark) as the settings do, without applying it.
inline void storeTheme(bool light) { SharedPrefs::set(PrefKeys::topicColor, light ? 1 : 2); }

// Stores the theme (light or dark), switches to it and waits until every view was rebuilt;
// false when the rebuild did not come.
inline bool switchThemeLive(bool light)
{
    storeTheme(light);
    bool rebuilt = false;
    const auto connection
        = QObject::connect(ThemeUtils::instance(), &ThemeUtils::rebuilt, [&] { rebuilt = true; });
    ThemeUtils::changeTheme();
    const bool done = waitUntil([&] { return rebuilt; });
    QObject::disconnect(connection);
    drainEvents();
    return done;
}

} // namespace testsupport
