/*
 * Remembers what each table cell shows and times a one-second colour sweep when its value changes.
 * setCell() starts a sweep and the timer, tick() ends finished sweeps and signals the cells to
 * redraw, and value() gives the position that paint() takes as v. m_live must equal the number of
 * cells whose sweepStart is not negative, because the timer is stopped by that count; setCell(),
 * tick(), retain() and clear() each keep it in step.
 */
#include "widgets/text_change_animation.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include "kit/clock.h"

TextChangeAnimation::TextChangeAnimation(QObject *parent, int frameMs)
    : QObject(parent)
{
    m_timer.setInterval(frameMs);
    connect(&m_timer, &QTimer::timeout, this, &TextChangeAnimation::tick);
}

qint64 TextChangeAnimation::nowMs() { return kit::Clock::now().toMSecsSinceEpoch(); }

bool TextChangeAnimation::startsFlash(const QString &previous, const QString &text)
{
    // No value yet ("--" stands for one not loaded), a zero price or a zero change: the first
    // value that arrives is not a change.
    if (previous.isEmpty() || previous == QLatin1String("--") || previous == QLatin1String("0.00")
        || previous == QLatin1String("0.00%"))
        return false;
    // "1.25" to "1.30" flashes and so does "1.25" to "0.00", but "0.00" to "1.25" was already
    // ruled out above.
    return previous != text;
}

QColor TextChangeAnimation::flashColor(const QColor &color)
{
    // The comparison includes alpha, so a half-transparent rise red gives no band.
    const QRgb rgba = color.rgba();
    if (rgba == kRiseRed || rgba == kFallGreen)
        return color;
    return QColor(Qt::transparent);
}

bool TextChangeAnimation::setCell(quint64 key, const QString &text, const QColor &color)
{
    auto it = m_cells.find(key);
    if (it == m_cells.end()) {
        m_cells.insert(key, Cell { text, color, -1 });
        return true;
    }
    // A change of colour alone passes this test and returns true for a repaint, but starts no
    // sweep because the texts are equal.
    if (it->text == text && it->color == color)
        return false;
    // A change during a sweep continues that sweep.
    if (it->sweepStart < 0 && startsFlash(it->text, text)) {
        it->sweepStart = nowMs();
        ++m_live;
        if (!m_timer.isActive())
            m_timer.start();
    }
    // Stored only after startsFlash() has compared the old text with the new one.
    it->text = text;
    it->color = color;
    return true;
}

double TextChangeAnimation::value(quint64 key) const
{
    auto it = m_cells.constFind(key);
    if (it == m_cells.constEnd() || it->sweepStart < 0)
        return 0;
    const double v = double(nowMs() - it->sweepStart) / kDurationMs;
    // 250 ms into a sweep gives 0.25. Past the end, or if the clock was set back, the result is 0,
    // so no band is drawn even before tick() closes the sweep.
    return v >= 1 || v < 0 ? 0 : v;
}

bool TextChangeAnimation::isSweeping(quint64 key) const
{
    auto it = m_cells.constFind(key);
    return it != m_cells.constEnd() && it->sweepStart >= 0;
}

void TextChangeAnimation::retain(const std::function<bool(quint64)> &keep)
{
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        if (keep(it.key())) {
            ++it;
            continue;
        }
        // A live sweep must leave the count before its cell is erased, or the timer would never
        // see zero.
        if (it->sweepStart >= 0)
            --m_live;
        it = m_cells.erase(it);
    }
    if (m_live == 0)
        m_timer.stop();
}

void TextChangeAnimation::clear()
{
    m_cells.clear();
    m_live = 0;
    m_timer.stop();
}

void TextChangeAnimation::tick()
{
    if (m_live == 0) {
        m_timer.stop();
        return;
    }
    const qint64 now = nowMs();
    // Keys are collected first and emitted after the loop, so a slot that calls setCell() or
    // retain() cannot change the hash during the iteration.
    QList<quint64> keys;
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        if (it->sweepStart < 0)
            continue;
        // The last frame of a sweep repaints the cell without its band.
        if (now - it->sweepStart >= kDurationMs) {
            it->sweepStart = -1;
            --m_live;
        }
        // A band that cannot be seen needs no frames.
        if (flashColor(it->color).alpha() > 0)
            keys << it.key();
    }
    // Stopping before the signal lets a slot that starts a new sweep restart the timer.
    if (m_live == 0)
        m_timer.stop();
    if (!keys.isEmpty())
        emit cellsToRepaint(keys);
}

void TextChangeAnimation::paint(QPainter &painter, const QRectF &box, const QString &text,
                                const QColor &color, Qt::Alignment alignment, double v,
                                const QFont &font)
{
    // Called for every visible cell of a live table: the text is measured once, elided only
    // when it does not fit, and drawn at its baseline (no layout pass of a boxed drawText).
    const QFontMetricsF metrics(font);
    QString shown = text;
    double advance = metrics.horizontalAdvance(shown);
    if (advance > box.width()) {
        shown = metrics.elidedText(text, Qt::ElideRight, box.width());
        advance = metrics.horizontalAdvance(shown);
    }
    // In a very narrow box even the ellipsis can be wider than the box, hence the limit.
    const double width = std::min(box.width(), advance);
    double left = box.left();
    if (alignment & Qt::AlignRight)
        left = box.right() - width;
    else if (alignment & Qt::AlignHCenter)
        left = box.left() + (box.width() - width) / 2;
    const double height = metrics.height();
    const QRectF textBox(left, box.top() + (box.height() - height) / 2, width, height);
    const QColor flash = flashColor(color);
    if (v > 0 && flash.alpha() > 0 && width > 0) {
        // With the text at 10, 40 wide and v at 0.25, the edge is at 20: the band runs from 10 to
        // 20, clear at the left and full colour at the edge.
        const double edge = textBox.left() + v * textBox.width();
        QLinearGradient gradient(textBox.left(), 0, edge, 0);
        QColor clear = flash;
        clear.setAlpha(0);
        gradient.setColorAt(0, clear);
        gradient.setColorAt(1, flash);
        painter.fillRect(
            QRectF(textBox.left(), textBox.top(), edge - textBox.left(), textBox.height()),
            gradient);
    }
    if (shown.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(color);
    // drawText() with a point places the baseline there, so the ascent is added to the top of the
    // text box.
    painter.drawText(QPointF(textBox.left(), textBox.top() + metrics.ascent()), shown);
}
