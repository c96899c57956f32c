#pragma once
// The caption column of an order form: every row's caption sits in a column as wide as the
// longest caption in the language shown, so that every field box starts at the same x. The
// forms measure it again when they rebuild for a language switch.

#include <QFont>
#include <QFontMetrics>
#include <QList>
#include <QString>
#include <QWidget>
#include <algorithm>

namespace FormCaptionColumn {

// Space between the longest caption and the field boxes.
inline constexpr int kGap = 12;

struct Caption
{
    QString text; // translated
    int pixelSize; // the size the row draws it at
};

// The column's width for `captions` drawn in `form`'s font: the widest caption and the gap.
inline int width(const QWidget *form, const QList<Caption> &captions)
{
    int widest = 0;
    for (const Caption &caption : captions) {
        QFont font = form->font();
        font.setPixelSize(caption.pixelSize);
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(caption.text));
    }
    return widest + kGap;
}

} // namespace FormCaptionColumn
