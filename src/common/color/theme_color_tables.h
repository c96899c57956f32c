#pragma once
// The two constant colour tables of the terminal: the same colour keys, one colour for the
// dark theme and one for the light theme. The keys are opaque names.

#include <QHash>
#include <QList>
#include <QRgb>
#include <QString>

namespace ThemeColorTables {

// Every palette key in slot order (color01 .. color49).
const QList<QString> &paletteKeys();
// Key → colour of the dark theme.
const QHash<QString, QRgb> &darkColor();
// Key → colour of the light theme.
const QHash<QString, QRgb> &lightColor();

} // namespace ThemeColorTables
