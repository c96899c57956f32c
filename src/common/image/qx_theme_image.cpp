/*
 * Builds picture paths from the theme in force at the call, so a path kept across a theme change
 * still names the old picture and has to be asked for again.
 */
#include "common/image/qx_theme_image.h"

#include "common/tool/theme_utils.h"

const QxThemeImage &QxThemeImage::instance()
{
    static const QxThemeImage namer;
    return namer;
}

QString QxThemeImage::configImage(const QString &name) const
{
    if (ThemeUtils::isDark())
        return QStringLiteral("assets/images/") + name + QStringLiteral(".png");
    return QStringLiteral("assets/images/") + name + QStringLiteral("_light")
        + QStringLiteral(".png");
}

QString QxThemeImage::resourcePath(const QString &name) const
{
    return QStringLiteral(":/") + configImage(name);
}
