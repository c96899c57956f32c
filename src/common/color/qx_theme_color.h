#pragma once
// The terminal's colour resolver: dark table when the dark theme is in force, else light.

#include "common/color/abs_theme_color_config.h"

class QxThemeColor : public AbsThemeColorConfig
{
public:
    static const QxThemeColor &instance();
    QColor configColor(const QString &key) const override;

private:
    QxThemeColor() = default;
};
