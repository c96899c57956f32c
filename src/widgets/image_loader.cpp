/*
 * Resolves a picture path to a pixmap sized for the screen and keeps the finished result in Qt's
 * shared pixmap cache, so repeated paints skip decoding and scaling. A failed load is not cached,
 * so the next call searches again.
 */
#include "widgets/image_loader.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QRegularExpression>
#include <cmath>

qreal ImageLoader::ratioOfName(const QString &path)
{
    static const QRegularExpression suffix(QStringLiteral("@([1-9])x$"));
    const QRegularExpressionMatch match = suffix.match(QFileInfo(path).completeBaseName());
    return match.hasMatch() ? match.captured(1).toInt() : 1.0;
}

QPixmap ImageLoader::pixmap(const QString &path, int width)
{
    if (path.isEmpty())
        return {};
    const qreal screenRatio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // The screen ratio is part of the key because the scaled pixels depend on it.
    const QString cacheKey = QStringLiteral("qx:%1:%2:%3").arg(path).arg(width).arg(screenRatio);
    QPixmap result;
    if (QPixmapCache::find(cacheKey, &result))
        return result;

    QStringList candidates;
    if (path.startsWith(u':'))
        candidates << path;
    else
        candidates << QStringLiteral(":/") + path << path;
    for (const QString &candidate : std::as_const(candidates)) {
        if (QFile::exists(candidate) && result.load(candidate))
            break;
    }
    if (result.isNull())
        return result;
    // The reader may or may not have taken the ratio from the name: state it either way.
    result.setDevicePixelRatio(ratioOfName(path));
    if (width > 0) {
        // With width 16 on a 1.5 screen the picture becomes 24 pixels wide; stamped with 1.5
        // below, it measures 16 logical pixels again.
        const int deviceWidth = int(std::lround(width * screenRatio));
        if (result.width() != deviceWidth)
            result = result.scaledToWidth(deviceWidth, Qt::SmoothTransformation);
        result.setDevicePixelRatio(screenRatio);
    }
    QPixmapCache::insert(cacheKey, result);
    return result;
}
