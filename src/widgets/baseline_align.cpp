/*
 * Measures a first line by laying it out, so that fallback fonts count, and evens out two labels
 * by giving one of them a top margin.
 */
#include "widgets/baseline_align.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <algorithm>

namespace BaselineAlign {

int firstLineAscent(const QString &text, const QFont &font)
{
    QTextLayout layout(text.section(QLatin1Char('\n'), 0, 0), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Stays the answer when the layout yields no line.
    int ascent = QFontMetrics(font).ascent();
    if (line.isValid()) {
        // Wide enough to keep the line from wrapping, so all its characters count.
        line.setLineWidth(100000);
        ascent = qRound(line.ascent());
    }
    layout.endLayout();
    return ascent;
}

void alignFirstLines(QLabel *a, QLabel *b)
{
    a->ensurePolished(); // a style sheet's font size takes effect at the polish
    b->ensurePolished();
    // Ascents of 18 and 15 give a shift of 3: `b` gets a top margin of 3 and `a` gets 0. Margins
    // are replaced, not added to, so repeated calls do not pile up.
    const int shift = firstLineAscent(a->text(), a->font()) - firstLineAscent(b->text(), b->font());
    const QMargins ma = a->contentsMargins();
    const QMargins mb = b->contentsMargins();
    a->setContentsMargins(ma.left(), std::max(0, -shift), ma.right(), ma.bottom());
    b->setContentsMargins(mb.left(), std::max(0, shift), mb.right(), mb.bottom());
}

int firstBaseline(const QLabel *label)
{
    return label->y() + label->contentsRect().top() + label->margin()
        + firstLineAscent(label->text(), label->font());
}

} // namespace BaselineAlign
