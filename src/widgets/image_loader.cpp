#include "widgets/image_loader.h"

#include <QFile>
#include <QPixmapCache>

QPixmap ImageLoader::pixmap(const QString &path, int width)
{
    if (path.isEmpty())
        return {};
    const QString cacheKey = QStringLiteral("qx:%1:%2").arg(path).arg(width);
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
    if (width > 0 && result.width() != width)
        result = result.scaledToWidth(width, Qt::SmoothTransformation);
    QPixmapCache::insert(cacheKey, result);
    return result;
}
