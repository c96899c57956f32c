#pragma once
// Switches the theme as the settings dialog does, for the tests of what a live switch shows.

#include <QImage>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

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

// WCAG's contrast ratio of two colours (1 for equal colours, 21 for black on white).
inline double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
            + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast against `background` of any pixel of the scroll bar `bar`, as its
// window draws it: how well its handle stands out from the panel.
inline double barContrast(QScrollBar *bar, const QColor &background)
{
    QWidget *top = bar->window();
    const QImage image = top->grab(QRect(bar->mapTo(top, QPoint(0, 0)), bar->size())).toImage();
    double most = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            most = std::max(most, contrast(image.pixelColor(x, y), background));
    return most;
}

} // namespace testsupport
