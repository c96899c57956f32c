/*
 * Takes each random number from one caller-supplied function, so a scripted source gives a
 * repeatable layout. build() styles and measures the characters first, then fits the gaps and
 * centres the row, and adds the dots last. viewSize() uses no random numbers, so a new arrangement
 * of the same code keeps its size.
 */
#include "widgets/zk_check_code_layout.h"

#include <QFontMetricsF>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace {
const QColor kCharColor(0xFF5B360A);

int draw(const ZkCheckCodeLayout::RandomInt &random, int n)
{
    if (n <= 0)
        return 0;
    const int value = random(n);
    // Holds a source that strays outside its range to 0..n - 1; the weights and sizes below rely
    // on that.
    return qBound(0, value, n - 1);
}
} // namespace

QStringList ZkCheckCodeLayout::characters(const QString &code)
{
    QStringList out;
    for (const char32_t cp : code.toUcs4())
        out.append(QString::fromUcs4(&cp, 1));
    return out;
}

ZkCheckCodeLayout ZkCheckCodeLayout::build(const QString &code, int dotCount, int maxWidth,
                                           int maxHeight, const RandomInt &random,
                                           const QFont &baseFont)
{
    ZkCheckCodeLayout layout;
    double widths = 0;
    for (const QString &ch : characters(code)) {
        ZkCheckCodeChar c;
        c.text = ch;
        c.font = baseFont;
        c.font.setWeight(QFont::Weight(100 * (draw(random, 9) + 1)));
        c.font.setPixelSize(20 - draw(random, 5));
        c.color = kCharColor;
        const QFontMetricsF metrics(c.font);
        c.width = metrics.horizontalAdvance(ch);
        c.height = metrics.height();
        c.ascent = metrics.ascent();
        c.y = std::max(0.0, draw(random, maxHeight) - c.height);
        widths += c.width;
        layout.painterData.append(c);
    }
    // 3 px after each character; less where heavy characters would not fit the area with it, so
    // that the first and the last are drawn whole (the box clips what lies outside it).
    const qsizetype count = layout.painterData.size();
    double gap = 3;
    // Four characters 50 wide in all need 62 of 58, so the gap shrinks to 8 / 4 = 2; from 58 on it
    // is 0.
    if (count > 0 && widths + 3 * count > maxWidth)
        gap = std::clamp((maxWidth - widths) / count, 0.0, 3.0);
    double sx = 0;
    for (ZkCheckCodeChar &c : layout.painterData) {
        c.x = sx;
        sx += c.width + gap;
    }
    // sx includes the gap after the last character. A row wider than maxWidth gets a negative
    // offset and overhangs both ends equally.
    layout.offsetX = (maxWidth - sx) / 2;

    for (int i = 0; i < dotCount; ++i) {
        ZkCheckCodeDot dot;
        const int red = draw(random, 255);
        const int green = draw(random, 255);
        const int blue = draw(random, 255);
        dot.color = QColor(red, green, blue, 255);
        // For maxWidth 58, x is at most 52 and the side at most 5, so a dot ends by 57.
        dot.x = draw(random, maxWidth - 5);
        dot.y = draw(random, maxHeight - 5);
        dot.dotWidth = draw(random, 6);
        layout.dotData.append(dot);
    }
    return layout;
}

QSize ZkCheckCodeLayout::viewSize(int characterCount, int maxWidth, int maxHeight,
                                  const QFont &baseFont)
{
    QFont font = baseFont;
    font.setPixelSize(25);
    font.setWeight(QFont::Black);
    const double textWidth
        = QFontMetricsF(font).horizontalAdvance(QString(qMax(0, characterCount), u'8'));
    return QSize(std::max(maxWidth, int(std::ceil(textWidth))), maxHeight);
}

ZkCheckCodeLayout::RandomInt ZkCheckCodeLayout::defaultRandom()
{
    return [](int n) { return n <= 0 ? 0 : int(QRandomGenerator::global()->bounded(n)); };
}
