#pragma once
// Loads the pictures that descriptors and widgets name by asset path
// ("assets/images/x.png"): from the embedded resources first, then from the file system.
// A picture named "name@2x.png" is drawn for a ratio of 2: its logical size is half its
// pixel size, so it looks sharp on high-density screens and right-sized on others.

#include <QPixmap>
#include <QString>

class ImageLoader
{
public:
    // The picture at `path`; a null pixmap when it cannot be found. With width > 0 it is
    // scaled (keeping its proportions) to that logical width, in device pixels of the
    // application's ratio; with width 0 it keeps the logical size its name gives.
    static QPixmap pixmap(const QString &path, int width = 0);
    // The ratio a file name declares: 2 for "x@2x.png", 3 for "x@3x.png", else 1.
    static qreal ratioOfName(const QString &path);
};
