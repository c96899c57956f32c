/*
 * Builds each border once, on its first request, and turns a border into style-sheet text.
 */
#include "common/color/qx_colors.h"

#include "common/color/qx_color_config.h"

QString QxBorder::styleSheet() const
{
    // name() drops the alpha, so 0xFFC29B46 with the default width and radius gives border: 1px
    // solid #c29b46; border-radius: 2px;
    return QStringLiteral("border: %1px solid %2; border-radius: %3px;")
        .arg(width)
        .arg(color.name())
        .arg(radius);
}

const QxBorder &QxColors::inputNormalBorder()
{
    static const QxBorder border { QxColorConfig().color45 };
    return border;
}

const QxBorder &QxColors::inputFocusedBorder()
{
    static const QxBorder border { QColor::fromRgba(0xFFC29B46u) };
    return border;
}

const QxBorder &QxColors::inputDisableBorder()
{
    static const QxBorder border { QColor::fromRgba(0xFF323436u) };
    return border;
}
