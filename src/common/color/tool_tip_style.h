#pragma once
// How every tooltip of the terminal reads: dark text on the pale yellow tip, in both themes and
// whatever the style sheet of the widget it is shown for colours.

#include <QColor>

class QPalette;

namespace ToolTipStyle {

inline constexpr QRgb kText = 0xFF000000;
inline constexpr QRgb kBase = 0xFFFFFFDC;

// Sets the tooltip roles of `palette` to the tip's colours.
void applyTo(QPalette &palette);

// Keeps every tooltip shown from now on in the tip's colours (once per application; nothing
// without a QApplication). Qt draws a tooltip under the style sheets of the widget it is shown
// for, so a widget whose sheet sets a text colour for itself would colour its tooltip too.
void install();

} // namespace ToolTipStyle
