#pragma once
// Captions and values side by side on one baseline. A Chinese caption falls back to a font with
// a taller ascent than a value in digits, so two labels aligned by their tops or centres show
// their texts at different heights.

#include <QString>

class QFont;
class QLabel;

namespace BaselineAlign {

// The ascent of the first line `text` makes in `font`, fallback fonts included.
int firstLineAscent(const QString &text, const QFont &font);

// Moves the label whose first line stands lower down (a top margin) to the other's baseline.
// Both labels must be top-aligned at the same height (one row of a layout) with the fonts they
// are drawn in; call again whenever either text changes.
void alignFirstLines(QLabel *a, QLabel *b);

// The first line's baseline of `label` in its parent's coordinates, as drawn (top-aligned).
int firstBaseline(const QLabel *label);

} // namespace BaselineAlign
