#pragma once
// Loads the pictures that descriptors and widgets name by asset path
// ("assets/images/x.png"): from the embedded resources first, then from the file system.

#include <QPixmap>
#include <QString>

class ImageLoader
{
public:
    // The picture at `path`, scaled to `width` (keeping its proportions) when width > 0;
    // a null pixmap when it cannot be found.
    static QPixmap pixmap(const QString &path, int width = 0);
};
