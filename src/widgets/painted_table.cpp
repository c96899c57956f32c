/*
 * Paints a header, the rows in view and a horizontal strip from an item model, and turns wheel,
 * pointer and key input into two clamped offsets. A model change takes two steps: onDataChanged
 * notes the visible rows it touches, and flushChanges later compares their cells with the records
 * in m_animation and asks for repaints where they differ. Painting reads the model afresh, adds
 * records for cells that have none and drops those of rows that left the view. Scrolling up or
 * down goes through moveVertically, which keeps the scrollbar in step and leaves it to its callers
 * to report the end of the scroll.
 */
#include "widgets/painted_table.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <cmath>

#include "kit/drag_scroll.h"

namespace {
constexpr double kBorder = 0.4;
constexpr int kBarWidth = 10;
constexpr double kThumbThickness = 12;
} // namespace

// The row height divides offsets in rowAt and visibleRows, so it must be above zero. The model may
// come later: until then the row count is taken as 0 and only the background shows in the rows
// area.
PaintedTable::PaintedTable(QWidget *parent, double rowHeight)
    : QWidget(parent), m_rowHeight(rowHeight)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase an opaque widget before a paint, so paintEvent has to fill the header,
    // line, rows area and strip itself; a gap would keep old pixels.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_font.setPixelSize(14);
    // The values follow the member order of Colors, from background to thumb. Reordering that
    // struct would change which part gets which colour without an error.
    m_colors = { QColor(0xFF1B1B1F), QColor(0xFF2A2A33), QColor(0xFF303036), QColor(0xFF555560),
                 QColor(0xFF8A8A99), QColor(0xFF303036), QColor(0xFF1B1B1F), QColor(0xFF55555F) };
    m_vBar = new QScrollBar(Qt::Vertical, this);
    m_vBar->setObjectName(QStringLiteral("rowsScrollBar"));
    m_vBar->setCursor(Qt::ArrowCursor);
    connect(m_vBar, &QScrollBar::valueChanged, this, [this](int value) {
        // Values written by syncScrollBar come back through this signal. Taking them for user
        // input would stop a running animation and replace the fractional offset with the bar's
        // whole number.
        if (m_syncingBar)
            return;
        m_scrollAnimation->stop();
        moveVertically(value);
        // A click on the track or an arrow (each repeat of a held one) ends a scroll at once;
        // a drag of the thumb ends at its release.
        if (!m_vBar->isSliderDown())
            emit scrollEnded();
    });
    connect(m_vBar, &QScrollBar::sliderReleased, this, &PaintedTable::scrollEnded);
    m_scrollAnimation = new QVariantAnimation(this);
    m_scrollAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { moveVertically(v.toDouble()); });
    // Qt emits finished when the animation reaches its end, not when stop() cuts it short, so an
    // interrupted animation reports no scroll end here; whatever interrupted it reports its own.
    connect(m_scrollAnimation, &QVariantAnimation::finished, this, &PaintedTable::scrollEnded);
    // Single shot, so one burst of changes gives one flush; scheduleFlush arms it again for the
    // next.
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &PaintedTable::flushChanges);
    connect(&m_animation, &TextChangeAnimation::cellsToRepaint, this, &PaintedTable::repaintCells);
    m_sinceFlush.start();

    // The rows follow a dragging pointer both ways; a drag that moved them up or down is the
    // end of a scroll. The header and the strip keep their own presses.
    kit::DragScrollTarget drag;
    drag.offset = [this] { return QPointF(m_hOffset, m_vOffset); };
    drag.scrollTo = [this](QPointF to) {
        m_scrollAnimation->stop();
        setHorizontalOffset(to.x());
        moveVertically(to.y());
    };
    // The offset at the start of the drag is compared with the present one, so a purely sideways
    // drag, or one held at the top or bottom edge, reports nothing.
    drag.finished = [this](QPointF from) {
        if (from.y() != m_vOffset)
            emit scrollEnded();
    };
    drag.startsAt = [this](QPointF at) { return rowsArea().contains(at); };
    kit::DragScroll::enable(this, std::move(drag));
}

// Null is accepted and empties the table. The old model's connections to this widget are cut
// first, or its signals would go on marking rows and resetting the new model's view.
void PaintedTable::setModel(QAbstractItemModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::dataChanged, this, &PaintedTable::onDataChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &PaintedTable::onReset);
        connect(model, &QAbstractItemModel::rowsInserted, this, &PaintedTable::onReset);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &PaintedTable::onReset);
    }
    onReset();
}

void PaintedTable::setColumns(const QList<PaintedColumn> &columns)
{
    // The layout counts as unchanged when the same model columns stand in the same order with the
    // same widths; titles and alignments are not compared.
    bool sameLayout = columns.size() == m_columns.size();
    for (qsizetype i = 0; sameLayout && i < columns.size(); ++i)
        sameLayout = columns[i].column == m_columns[i].column
            && columns[i].width == m_columns[i].width;
    m_columns = columns;
    if (sameLayout) {
        // Titles only (a language change): the cells and their sweeps stay.
        update(QRect(0, 0, width(), kHeaderHeight));
        return;
    }
    // Each left edge is the sum of the widths before it: widths 80, 120 and 60 give lefts 0, 80
    // and 200 and a content width of 260.
    m_lefts.clear();
    int x = 0;
    for (const PaintedColumn &c : m_columns) {
        m_lefts << x;
        x += c.width;
    }
    m_width = x;
    m_animation.clear();
    // Passing the current offset clamps it again, as narrower columns may have lowered the
    // maximum. It has to follow the new m_width.
    setHorizontalOffset(m_hOffset);
    update();
}

void PaintedTable::setColors(const Colors &colors)
{
    m_colors = colors;
    update();
}

// Keyed by model column, not by position, so a painter stays with its column when the columns are
// reordered. A second call for the same column replaces the first, and no repaint is requested.
// The painter must hold a callable, since paintRow invokes it unchecked.
void PaintedTable::setCellPainter(int column, CellPainter painter)
{
    m_cellPainters.insert(column, std::move(painter));
}

int PaintedTable::contentWidth() const
{
    return m_width;
}

// What is left between the header with its line and the strip. A widget 418 high gives 418 - 37 -
// 13 = 368; one too low for these parts gives a height of 0, not a negative one.
QRectF PaintedTable::rowsArea() const
{
    const double top = kHeaderHeight + kLineHeight;
    return QRectF(0, top, width(), std::max(0.0, height() - top - kStripHeight));
}

double PaintedTable::rowsHeight() const
{
    return rowsArea().height();
}

// Zero when the rows fit. With 100 rows of 36.8 and 368 of room it is 3680 - 368 = 3312, which
// puts the last row's bottom at the bottom of the area.
double PaintedTable::maxVerticalOffset() const
{
    const qint64 rows = m_model ? m_model->rowCount() : 0;
    return std::max(0.0, rows * m_rowHeight - rowsHeight());
}

double PaintedTable::maxHorizontalOffset() const
{
    return std::max(0.0, double(m_width - width()));
}

void PaintedTable::setVerticalOffset(double offset)
{
    m_scrollAnimation->stop();
    if (moveVertically(offset))
        emit scrollEnded();
}

// The clamp comes before the comparison, so a push against an edge counts as no movement, and
// setVerticalOffset then reports no scroll end. A running animation is left alone because its own
// steps arrive here; other callers stop it first.
bool PaintedTable::moveVertically(double offset)
{
    offset = std::clamp(offset, 0.0, maxVerticalOffset());
    if (offset == m_vOffset)
        return false;
    m_vOffset = offset;
    syncScrollBar();
    update(rowsArea().toAlignedRect());
    return true;
}

QRect PaintedTable::rowBox(qint64 row) const
{
    const QRectF area = rowsArea();
    const double top = area.top() + row * m_rowHeight - m_vOffset;
    return QRectF(0, top, width(), m_rowHeight).toAlignedRect().intersected(area.toAlignedRect());
}

void PaintedTable::setHorizontalOffset(double offset)
{
    offset = std::clamp(offset, 0.0, maxHorizontalOffset());
    m_hOffset = offset;
    // The header, the cells and the thumb all move with this offset, so the whole widget is
    // repainted.
    update();
}

// Starts from the present offset, even in the middle of an earlier animation, so a new target
// causes no jump. The target is clamped with the row count of this moment, and a duration below 1
// ms is raised to 1.
void PaintedTable::animateTo(double offset, int ms)
{
    m_scrollAnimation->stop();
    m_scrollAnimation->setStartValue(m_vOffset);
    m_scrollAnimation->setEndValue(std::clamp(offset, 0.0, maxVerticalOffset()));
    m_scrollAnimation->setDuration(std::max(1, ms));
    m_scrollAnimation->start();
}

void PaintedTable::syncScrollBar()
{
    m_syncingBar = true;
    const double max = maxVerticalOffset();
    // The bar holds whole numbers, so its range is rounded up: a maximum of 110.4 gives 0 to 111,
    // and moveVertically clamps 111 back to 110.4. Rounding down would leave the last fraction out
    // of the bar's reach.
    m_vBar->setRange(0, int(std::ceil(max)));
    m_vBar->setPageStep(std::max(1, int(rowsHeight())));
    m_vBar->setSingleStep(int(m_rowHeight));
    m_vBar->setValue(int(std::lround(m_vOffset)));
    m_vBar->setVisible(max > 0);
    m_syncingBar = false;
}

int PaintedTable::columnLeft(int position) const
{
    return m_lefts.value(position);
}

// Takes a position in the column list, not a model column. The box leaves out the 0.4 border at
// top and bottom, so a row of 36.8 gives a cell 36 high. It is not clipped and may lie outside the
// rows area.
QRectF PaintedTable::cellRect(qint64 row, int position) const
{
    const QRectF area = rowsArea();
    const double top = area.top() + row * m_rowHeight - m_vOffset;
    return QRectF(columnLeft(position) - m_hOffset, top + kBorder,
                  m_columns.value(position).width, m_rowHeight - 2 * kBorder);
}

// The thumb's share of the strip is the view's share of the content, with at least 24 pixels to
// grab. With a width of 400 and content of 1000 it is 160 wide; at offset 300 of 600 it stands at
// half of the 240 left over, x = 120. Content narrower than the widget counts as equally wide, so
// the thumb fills the strip.
QRectF PaintedTable::thumbRect() const
{
    const double stripTop = height() - kStripHeight;
    const double w = width();
    const double content = std::max<double>(m_width, w);
    const double thumbW = content > 0 ? std::max(24.0, w * w / content) : w;
    const double max = maxHorizontalOffset();
    const double x = max > 0 ? m_hOffset / max * (w - thumbW) : 0;
    return QRectF(x, stripTop + (kStripHeight - kThumbThickness) / 2, thumbW, kThumbThickness);
}

qint64 PaintedTable::rowAt(QPointF pos) const
{
    const QRectF area = rowsArea();
    if (!area.contains(pos) || !m_model)
        return -1;
    // At offset 100, y = 47 lies 10 below the area's top, and (10 + 100) / 36.8 = 2.99 gives row
    // 2. The check below turns the empty space after the last row into -1.
    const qint64 row = qint64(std::floor((pos.y() - area.top() + m_vOffset) / m_rowHeight));
    return row >= 0 && row < m_model->rowCount() ? row : -1;
}

// Rows cut by an edge count as visible. At offset 100 with 368 of room, 100 / 36.8 = 2.7 rounds
// down to 2 and 468 / 36.8 = 12.7 rounds up to 13, so rows 2 to 12 are shown. Without a model the
// range is empty, which is what keeps paintRow from running then.
std::pair<qint64, qint64> PaintedTable::visibleRows() const
{
    if (!m_model)
        return { 0, 0 };
    const qint64 rows = m_model->rowCount();
    const qint64 first = qint64(std::floor(m_vOffset / m_rowHeight));
    const qint64 last = qint64(std::ceil((m_vOffset + rowsHeight()) / m_rowHeight));
    return { std::clamp<qint64>(first, 0, rows), std::clamp<qint64>(last, 0, rows) };
}

// Also runs when rows are inserted or removed: the pending rows, selection and cell records are
// keyed by row number, and after such a change a number may mean another row. The offset is
// clamped because the table may now be shorter.
void PaintedTable::onReset()
{
    m_pendingRows.clear();
    m_selected.clear();
    m_animation.clear();
    m_vOffset = std::clamp(m_vOffset, 0.0, maxVerticalOffset());
    syncScrollBar();
    update();
}

void PaintedTable::onDataChanged(const QModelIndex &from, const QModelIndex &to)
{
    // Only rows on screen are read; the others are read when they are painted.
    const auto [first, last] = visibleRows();
    // The changed range is cut to the visible one, whose end is excluded, hence last - 1. A change
    // wholly off screen leaves a > b and starts no timer.
    const qint64 a = std::max<qint64>(from.row(), first);
    const qint64 b = std::min<qint64>(to.row(), last - 1);
    for (qint64 row = a; row <= b; ++row)
        m_pendingRows.insert(row);
    if (a <= b)
        scheduleFlush();
}

void PaintedTable::scheduleFlush()
{
    if (m_frameTimer.isActive())
        return;
    // Waits for what remains of the 16 ms since the last flush: 5 ms after it the delay is 11, and
    // 40 ms after it the delay is 0, which still runs from the event loop, so changes made in the
    // same go are gathered.
    m_frameTimer.start(int(std::max<qint64>(0, kFrameMs - m_sinceFlush.elapsed())));
}

// May also be called directly; stopping the timer keeps the same changes from being flushed twice.
void PaintedTable::flushChanges()
{
    m_frameTimer.stop();
    m_sinceFlush.restart();
    if (!m_model || m_pendingRows.isEmpty())
        return;
    const auto [first, last] = visibleRows();
    // The set is emptied before the model is read, so a row marked again during the loop waits for
    // the next flush. Rows that scrolled away since they were marked are skipped below.
    const QSet<qint64> rows = std::exchange(m_pendingRows, {});
    const QRectF area = rowsArea();
    for (qint64 row : rows) {
        if (row < first || row >= last)
            continue;
        // A row whose selection changed is repainted whole; what it shows is recorded by
        // that paint.
        const bool selected = m_model->data(m_model->index(row, 0), SelectedRole).toBool();
        // Nothing is stored here: m_selected tells what the screen shows, and only the coming
        // paint can make that true.
        auto sel = m_selected.constFind(row);
        if (sel == m_selected.constEnd() || *sel != selected)
            update(rowBox(row));
        for (int pos = 0; pos < m_columns.size(); ++pos) {
            const int column = m_columns[pos].column;
            const QModelIndex index = m_model->index(row, column);
            const QString text = m_model->data(index, Qt::DisplayRole).toString();
            const QColor color = m_model->data(index, Qt::ForegroundRole).value<QColor>();
            // The record still holds the earlier text and colour, so this comparison is what finds
            // a change. The update is cut to the rows area, since a half hidden row's cell reaches
            // under the header or the strip.
            if (m_animation.setCell(cellKey(row, column), text, color))
                update(cellRect(row, pos).toAlignedRect().intersected(area.toAlignedRect()));
        }
    }
}

void PaintedTable::repaintCells(const QList<quint64> &keys)
{
    const QRectF area = rowsArea();
    for (quint64 key : keys) {
        // Undoes cellKey: the row sits above the low 8 bits, which hold the column, so model
        // columns must stay below 256. Row 3, column 2 is key 770, and 770 >> 8 is 3 again.
        const qint64 row = qint64(key >> 8);
        const int column = int(key & 0xFF);
        // The loop goes on after a match, as one model column may be shown at several positions.
        for (int pos = 0; pos < m_columns.size(); ++pos) {
            if (m_columns[pos].column == column)
                update(cellRect(row, pos).toAlignedRect().intersected(area.toAlignedRect()));
        }
    }
}

void PaintedTable::resizeEvent(QResizeEvent *event)
{
    // A new size changes both maximums. The offsets are clamped directly, with no scroll end
    // reported, and before the bar is synchronised, because it takes its value from them.
    QWidget::resizeEvent(event);
    const QRectF area = rowsArea();
    m_vBar->setGeometry(width() - kBarWidth, int(area.top()), kBarWidth, int(area.height()));
    m_vOffset = std::clamp(m_vOffset, 0.0, maxVerticalOffset());
    m_hOffset = std::clamp(m_hOffset, 0.0, maxHorizontalOffset());
    syncScrollBar();
}

void PaintedTable::paintEvent(QPaintEvent *event)
{
    ++m_paints;
    QPainter painter(this);
    const QRegion region = event->region();
    const QRectF area = rowsArea();

    // Header.
    const QRect header(0, 0, width(), kHeaderHeight);
    if (region.intersects(header)) {
        painter.fillRect(header, m_colors.background);
        for (int pos = 0; pos < m_columns.size(); ++pos) {
            const PaintedColumn &c = m_columns[pos];
            QRectF box(columnLeft(pos) - m_hOffset, 0, c.width, kHeaderHeight);
            // Columns wholly left or right of the widget are skipped. Left-aligned titles get
            // their margin on the left, others on the right, as the cells do in paintRow.
            if (box.right() < 0 || box.left() > width())
                continue;
            box.adjust((c.alignment & Qt::AlignLeft) ? kMargin : 0, 0,
                       (c.alignment & Qt::AlignLeft) ? 0 : -kMargin, 0);
            TextChangeAnimation::paint(painter, box, c.title, m_colors.headerText, c.alignment, 0,
                                       m_font);
        }
        painter.fillRect(QRect(0, kHeaderHeight, width(), kLineHeight), m_colors.line);
    }

    // Rows.
    if (region.intersects(area.toAlignedRect())) {
        painter.save();
        painter.setClipRect(area);
        const QRegion rowsRegion = region.intersected(area.toAlignedRect());
        painter.fillRect(rowsRegion.boundingRect(), m_colors.background);
        const auto [first, last] = visibleRows();
        // The records are trimmed only when the visible range moved, so plain repaints skip this
        // walk. It comes before the rows are painted, and a row scrolled back into view is
        // recorded anew instead of being compared with stale text.
        if (m_keptRows != std::pair { first, last }) {
            m_keptRows = { first, last };
            m_animation.retain([first = first, last = last](quint64 key) {
                const qint64 row = qint64(key >> 8);
                return row >= first && row < last;
            });
            for (auto it = m_selected.begin(); it != m_selected.end();)
                it = (it.key() < first || it.key() >= last) ? m_selected.erase(it) : ++it;
        }
        for (qint64 row = first; row < last; ++row)
            paintRow(painter, row, rowsRegion);
        painter.restore();
    }

    // Strip and its thumb.
    const QRect strip(0, height() - kStripHeight, width(), kStripHeight);
    if (region.intersects(strip)) {
        painter.fillRect(strip, m_colors.strip);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colors.thumb);
        const double radius = std::min(10.0, kThumbThickness / 2);
        painter.drawRoundedRect(thumbRect(), radius, radius);
    }
}

void PaintedTable::paintRow(QPainter &painter, qint64 row, const QRegion &region)
{
    const QRectF area = rowsArea();
    const double top = area.top() + row * m_rowHeight - m_vOffset;
    const QRectF rowBox(0, top, width(), m_rowHeight);
    // The row's visible part, so a row half under the header counts as fully painted once that
    // part is.
    const QRect whole = this->rowBox(row);
    if (!region.intersects(whole))
        return;
    const bool selected = m_model->data(m_model->index(row, 0), SelectedRole).toBool();
    // Only a paint of the whole row shows its selection; a part of it (a flashing cell, the
    // edge line its neighbour shares) painted after a change of selection asks for the rest,
    // or the row would show the old and the new background side by side.
    if (QRegion(whole).subtracted(region).isEmpty())
        m_selected.insert(row, selected);
    else if (auto sel = m_selected.constFind(row); sel == m_selected.constEnd() || *sel != selected)
        update(whole);
    painter.fillRect(rowBox, selected ? m_colors.selectedBackground : m_colors.background);
    const QColor border = selected ? m_colors.selectedBorder : m_colors.border;
    painter.fillRect(QRectF(0, top, width(), kBorder), border);
    painter.fillRect(QRectF(0, top + m_rowHeight - kBorder, width(), kBorder), border);
    for (int pos = 0; pos < m_columns.size(); ++pos) {
        const PaintedColumn &c = m_columns[pos];
        const QRectF cell = cellRect(row, pos);
        if (cell.right() < 0 || cell.left() > width() || !region.intersects(cell.toAlignedRect()))
            continue;
        const QModelIndex index = m_model->index(row, c.column);
        QRectF box = cell.adjusted((c.alignment & Qt::AlignLeft) ? kMargin : 0, 0,
                                   (c.alignment & Qt::AlignLeft) ? 0 : -kMargin, 0);
        const QString text = m_model->data(index, Qt::DisplayRole).toString();
        const QColor color = m_model->data(index, Qt::ForegroundRole).value<QColor>();
        const quint64 key = cellKey(row, c.column);
        // A cell is recorded here only if it has no record. Overwriting one would hide a change
        // still waiting for flushChanges, which would then find equal text and start no flash.
        // Cells with their own painter are recorded too, so their changes are also noticed.
        if (!m_animation.hasCell(key))
            m_animation.setCell(key, text, color);
        auto custom = m_cellPainters.constFind(c.column);
        if (custom != m_cellPainters.constEnd()) {
            painter.save();
            // setClipRect replaces the clip set in paintEvent, so the rows area has to be part of
            // it, or a painter could draw over the header or the strip.
            painter.setClipRect(cell.intersected(area));
            const bool painted = (*custom)(painter, box, index);
            painter.restore();
            if (painted)
                continue;
        }
        // Plain text stays inside its box (elided when too wide), so it needs no clip of its
        // own beyond the rows area's.
        TextChangeAnimation::paint(painter, box, text, color, c.alignment,
                                   m_animation.value(key), m_font);
    }
}

void PaintedTable::wheelEvent(QWheelEvent *event)
{
    QPointF delta = event->pixelDelta();
    // Without a pixel delta one wheel notch, an angle of 120, moves three rows: 3 × 36.8 = 110.4
    // pixels.
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / 120.0 * 3 * m_rowHeight;
    const bool horizontal = (event->modifiers() & Qt::ShiftModifier)
        || std::abs(delta.x()) > std::abs(delta.y())
        || event->position().y() >= height() - kStripHeight;
    if (horizontal) {
        // Takes the larger axis, so a plain vertical wheel also scrolls sideways when Shift is
        // held or the pointer is over the strip.
        const double d = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        setHorizontalOffset(m_hOffset - d);
    } else {
        m_scrollAnimation->stop();
        moveVertically(m_vOffset - delta.y());
        emit scrollEnded();
    }
    event->accept();
}

void PaintedTable::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPointF pos = event->position();
    if (pos.y() >= height() - kStripHeight) {
        const QRectF thumb = thumbRect();
        if (pos.x() >= thumb.left() && pos.x() <= thumb.right()) {
            m_draggingThumb = true;
            // Remembers where the thumb was gripped, so that it does not jump to the pointer on
            // the first move.
            m_thumbGrab = pos.x() - thumb.left();
        } else {
            // A press beside the thumb moves one widget width towards the pointer; the clamp
            // handles the ends.
            setHorizontalOffset(m_hOffset + (pos.x() < thumb.left() ? -width() : width()));
        }
        return;
    }
    m_pressHeader = pos.y() < kHeaderHeight ? headerColumnAt(pos.x()) : -1;
    m_pressRow = rowAt(pos);
    if (m_pressRow >= 0)
        emit rowPressed(m_pressRow, event->scenePosition());
}

void PaintedTable::mouseMoveEvent(QMouseEvent *event)
{
    if (m_draggingThumb) {
        const QRectF thumb = thumbRect();
        const double room = width() - thumb.width();
        // Inverts thumbRect: with the numbers used there and a grip at 20, pointer x = 140 gives
        // (140 - 20) / 240 × 600 = 300. Without room the division is skipped.
        if (room > 0)
            setHorizontalOffset((event->position().x() - m_thumbGrab) / room
                                * maxHorizontalOffset());
        return;
    }
    if (m_pressRow >= 0 && (event->buttons() & Qt::LeftButton))
        emit pointerMoved(event->scenePosition());
}

void PaintedTable::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_draggingThumb) {
        m_draggingThumb = false;
        return;
    }
    // Taken and cleared at once, so a press that does not end as a tap leaves nothing for the next
    // release.
    const int header = std::exchange(m_pressHeader, -1);
    if (header >= 0 && event->button() == Qt::LeftButton && event->position().y() < kHeaderHeight
        && headerColumnAt(event->position().x()) == header) {
        emit headerTapped(header);
        return;
    }
    const qint64 row = std::exchange(m_pressRow, -1);
    // Reports the row that was pressed, wherever the pointer is now; the position passed along
    // tells the receiver where it ended.
    if (row >= 0 && event->button() == Qt::LeftButton)
        emit rowReleased(row, event->scenePosition());
}

int PaintedTable::headerColumnAt(double x) const
{
    const double content = x + m_hOffset;
    for (int pos = 0; pos < m_columns.size(); ++pos) {
        const double left = columnLeft(pos);
        // The right edge is excluded, so a point on a boundary belongs to the column that starts
        // there. Space past the last column gives -1.
        if (content >= left && content < left + m_columns[pos].width)
            return m_columns[pos].column;
    }
    return -1;
}

void PaintedTable::keyPressEvent(QKeyEvent *event)
{
    // The paging keys scroll the rows as in any list; the others are the owner's.
    const double page = std::max(m_rowHeight, rowsHeight());
    switch (event->key()) {
    case Qt::Key_PageUp:
        setVerticalOffset(m_vOffset - page);
        break;
    case Qt::Key_PageDown:
        setVerticalOffset(m_vOffset + page);
        break;
    case Qt::Key_Home:
        setVerticalOffset(0);
        break;
    case Qt::Key_End:
        setVerticalOffset(maxVerticalOffset());
        break;
    default:
        emit keyPressed(event->key());
        break;
    }
    // Every key that arrives here is accepted, including those passed on by keyPressed, so none
    // goes on to the parent widget.
    event->accept();
}
