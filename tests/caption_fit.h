#pragma once
// Finds the texts a screen shows cut: captions, buttons and table headers narrower or lower
// than their text, texts clipped by the edge of a parent, and texts that run into their
// neighbour on the same line. Used over the forms in both languages.

#include <QStringList>

class QWidget;

namespace testsupport {

// One line per cut text under `root` (visible widgets only), naming the widget and its text;
// empty when every text can be read whole.
QStringList cutTexts(const QWidget *root);

// One line per empty, visible line edit under `root` whose hint (placeholder) does not fit its
// text room; empty when every hint can be read whole.
QStringList cutHints(const QWidget *root);

// A dialog whose captions, buttons and hints all read whole, 360 wide in Chinese and never
// wider than its window (`windowWidth`).
void expectDialogReadsWhole(const QWidget *dialog, bool chinese, int windowWidth);

} // namespace testsupport
