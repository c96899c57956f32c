/*
 * Puts the application into a known theme or language and reads colours back from a rendered
 * widget. The usual path is useTheme() or useLanguage(), then render(), then countColor() or
 * pixel() on the image. Both probes take positions in widget coordinates and scale them by the
 * image's device pixel ratio.
 */
#pragma once
// Theme and language switches, and pixel probes, for the widget tests.

#include <QColor>
#include <QImage>
#include <QWidget>

#include "common/tool/theme_utils.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/translation/messages.h"

namespace widgetstest {

inline void useTheme(bool dark)
{
    SPUtil::instance().setInt(dark ? 2 : 1);
    ThemeUtils::apply(dark ? ThemeUtils::Mode::Dark : ThemeUtils::Mode::Light,
                      dark ? ThemeUtils::darkData() : ThemeUtils::lightData());
}

inline void useLanguage(bool english)
{
    Messages::instance()->setLocale(english ? QStringLiteral("en_US") : QStringLiteral("zh_CN"));
}

inline QImage render(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// How many pixels of `image` inside `area` are within `tolerance` of `color`.
inline int countColor(const QImage &image, const QColor &color, QRect area = QRect(),
                      int tolerance = 8)
{
    // A null area means the whole image. Its rectangle is already in device pixels and is scaled
    // again below, so at ratio 2 it is twice too large; the loops stop at the image edge.
    if (area.isNull())
        area = image.rect();
    const qreal dpr = image.devicePixelRatio();
    const QRect px(QPoint(int(area.left() * dpr), int(area.top() * dpr)),
                   QSize(int(area.width() * dpr), int(area.height() * dpr)));
    int n = 0;
    for (int y = px.top(); y <= px.bottom() && y < image.height(); ++y)
        for (int x = px.left(); x <= px.right() && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The tolerance applies to each channel separately, and nearly transparent pixels are
            // left out.
            if (qAbs(c.red() - color.red()) <= tolerance
                && qAbs(c.green() - color.green()) <= tolerance
                && qAbs(c.blue() - color.blue()) <= tolerance && c.alpha() > 200)
                ++n;
        }
    return n;
}

inline QColor pixel(const QImage &image, QPoint at)
{
    const qreal dpr = image.devicePixelRatio();
    return image.pixelColor(int(at.x() * dpr), int(at.y() * dpr));
}

} // namespace widgetstest
