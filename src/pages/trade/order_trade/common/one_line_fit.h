#pragma once
// A figure line of an order form (the margin or estimate line) kept on one line: a long figure
// makes the text smaller, down to a floor, rather than wrap it; past the floor the line is cut
// with an ellipsis and the whole text goes to its tooltip.

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QString>

namespace OneLineFit {

// Shows `text` in `label` on one line of the label's present width, at `pixelSize` or the
// largest size down to `minPixelSize` at which it fits. The label must take its font from
// setFont (no font in its style sheet) and its width from its row (not from its text).
inline void apply(QLabel *label, const QString &text, int pixelSize, int minPixelSize)
{
    const int room = label->contentsRect().width();
    QFont font = label->font();
    int size = pixelSize;
    for (; size > minPixelSize; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            break;
    }
    font.setPixelSize(size);
    if (label->font() != font)
        label->setFont(font);
    const QString shown
        = room > 0 ? QFontMetrics(font).elidedText(text, Qt::ElideRight, room) : text;
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}

} // namespace OneLineFit
