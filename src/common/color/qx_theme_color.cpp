/*
 * Picks the table afresh at every lookup, so the one shared resolver follows a theme change
 * without being told.
 */
#include "common/color/qx_theme_color.h"

#include "common/color/theme_color_tables.h"
#include "common/tool/theme_utils.h"

const QxThemeColor &QxThemeColor::instance()
{
    static const QxThemeColor resolver;
    return resolver;
}

QColor QxThemeColor::configColor(const QString &key) const
{
    const QHash<QString, QRgb> &table
        = ThemeUtils::isDark() ? ThemeColorTables::darkColor() : ThemeColorTables::lightColor();
    return QColor::fromRgba(table.value(key, qRgba(0, 0, 0, 255)));
}
