#pragma once
// Names the picture file of the current theme: "assets/images/<name>.png" in the dark theme,
// "assets/images/<name>_light.png" in the light theme.

#include <QString>

class QxThemeImage
{
public:
    static const QxThemeImage &instance();
    // The asset path of picture `name` (file name without folder and extension).
    QString configImage(const QString &name) const;
    // The same picture as a Qt resource path (":/assets/images/..."), for QPixmap/QIcon.
    QString resourcePath(const QString &name) const;

private:
    QxThemeImage() = default;
};
