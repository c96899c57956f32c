/*
 * Fills the palette by walking the slots and the key list side by side and asking the resolver for
 * each colour, so a slot gets its colour purely by its position. The colours are copies: a palette
 * that outlives a theme change keeps its old ones.
 */
#include "common/color/qx_color_config.h"

#include "common/color/qx_theme_color.h"
#include "common/color/theme_color_tables.h"

QxColorConfig::QxColorConfig()
{
    const QxThemeColor &resolver = QxThemeColor::instance();
    const QList<QString> &keys = ThemeColorTables::paletteKeys();
    QColor *fields[] = {
        &color01, &color02, &color03, &color04, &color05, &color06, &color07, &color08, &color09,
        &color10, &color11, &color12, &color13, &color14, &color15, &color16, &color17, &color18,
        &color19, &color20, &color21, &color22, &color23, &color24, &color25, &color26, &color27,
        &color28, &color29, &color30, &color31, &color32, &color33, &color34, &color35, &color36,
        &color37, &color38, &color39, &color40, &color41, &color42, &color43, &color44, &color45,
        &color46, &color47, &color48, &color49,
    };
    // Checks the slot list only; the loop also needs at least 49 keys in slot order. A new slot
    // therefore has to be added here, in colors() and in the key table together. Index 44, for
    // example, fills color45 from the 45th key.
    static_assert(sizeof(fields) / sizeof(fields[0]) == 49);
    for (int i = 0; i < 49; ++i)
        *fields[i] = resolver.configColor(keys.at(i));
}

QList<QColor> QxColorConfig::colors() const
{
    return {
        color01, color02, color03, color04, color05, color06, color07, color08, color09, color10,
        color11, color12, color13, color14, color15, color16, color17, color18, color19, color20,
        color21, color22, color23, color24, color25, color26, color27, color28, color29, color30,
        color31, color32, color33, color34, color35, color36, color37, color38, color39, color40,
        color41, color42, color43, color44, color45, color46, color47, color48, color49,
    };
}
