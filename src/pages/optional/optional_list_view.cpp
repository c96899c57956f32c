/*
 * Paints the watch list into a single widget and turns mouse, wheel and key input into calls on
 * OptionalLogic and on the host's callbacks. The rows belong to the logic's state; the panel keeps
 * a scroll offset, the pressed spot and the addresses of the rows it last showed. An update of the
 * logic runs refresh(), which brings offset, empty state and flash cells into line and asks for a
 * repaint. Painting and hit testing share the same geometry helpers, so a change to the layout has
 * to go through them.
 */
#include "pages/optional/optional_list_view.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "common/color/qx_color_config.h"
#include "common/image/qx_theme_image.h"
#include "kit/drag_scroll.h"
#include "kit/registry.h"
#include "pages/optional/optional_logic.h"
#include "utils/common/app_tool.h"
#include "utils/common/quote_text.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"

namespace {

constexpr QRgb kOptionalListGold = 0xFFF4B019;
constexpr QRgb kHeld = 0xFFE3921B;
constexpr QRgb kCodeGrey = 0xFF8D9CAC;
// The pool badge is a 14 px square standing 5 px after the name. paintRow takes both, 19 px, from
// the room of the name.
constexpr int kOptionalListBadge = 14;
constexpr int kOptionalListBadgeGap = 5;
// codeRect and paintRow both step over this width plus a gap of 4 px; they must change together or
// the code is written over the badge.
constexpr int kMarketBadgeWidth = 17;
constexpr int kHeldBadgeWidth = 25;
constexpr int kSmallBadgeHeight = 12;
constexpr int kEmptyPicture = 100;

// Index i means the same column in both arrays. The first column is titled differently from its
// sort key, and the keys stay untranslated because they go to OptionalLogic::sort.
const char *const kHeaderKeys[3] = { "代码", "最新价", "涨跌幅" };
const char *const kHeaderTitles[3] = { "名称代码", "最新价", "涨跌幅" };

// A pixel size, unlike a point size, does not grow with the logical DPI; the fixed row and line
// heights count on that.
QFont pixelFont(int size)
{
    QFont font;
    font.setPixelSize(size);
    return font;
}

// The painter's state is saved and restored, so the caller's font, pen, brush and render hints
// survive the badge.
void drawBadge(QPainter &painter, const QRectF &box, const QColor &fill, const QString &text)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 2, 2);
    painter.setFont(pixelFont(10));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

// Left edges and widths of the three columns (8 : 6 : 6, or 10 : 6 : 6 for the header).
struct Columns
{
    double left[3];
    double width[3];
};

// The first column gets `first` units and the other two 6 each. With a total of 400 and first = 8
// the unit is 400 / 20 = 20: widths 160, 120, 120 and left edges 0, 160, 280.
Columns columnsOf(double total, int first)
{
    const double unit = total / (first + 12);
    Columns c;
    c.width[0] = unit * first;
    c.width[1] = c.width[2] = unit * 6;
    c.left[0] = 0;
    c.left[1] = c.width[0];
    c.left[2] = c.width[0] + c.width[1];
    return c;
}

} // namespace

OptionalListView::OptionalListView(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    setObjectName(QStringLiteral("OptionalListView"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_logic = kit::Registry::instance().find<OptionalLogic>();
    m_empty = buildEmptyState(this);
    // The animation writes through setVerticalOffset, so animated steps get the same clamping as
    // the wheel and the drag.
    m_scroll = new QVariantAnimation(this);
    m_scroll->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_scroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setVerticalOffset(v.toDouble()); });
    connect(&m_flash, &TextChangeAnimation::cellsToRepaint, this, [this] { update(); });
    kit::DragScrollTarget drag;
    drag.offset = [this] { return QPointF(0, m_offset); };
    drag.scrollTo = [this](QPointF to) {
        // A running animation would overwrite the dragged offset with its next value, so it ends
        // first.
        m_scroll->stop();
        setVerticalOffset(to.y());
    };
    // A press on the title or the header starts no drag scrolling; the header needs its presses
    // for sorting.
    drag.startsAt = [this](QPointF at) { return at.y() >= rowsTop(); };
    kit::DragScroll::enable(this, std::move(drag));
    // Changes of the counts and the general updates are announced separately, and the panel has to
    // follow both: new quotes leave the counts as they are.
    if (m_logic) {
        m_logic->bind(OptionalLogic::kCountsId, this, [this] { refresh(); });
        m_logic->bind(QString(), this, [this] { refresh(); });
    }
    // Runs last because it uses m_empty and the logic found above.
    refresh();
}

// Returns a reference into the logic's state, not a copy, so it shows whatever the last reload
// left there. The static empty list gives callers something valid to refer to when there is no
// logic.
const QList<OptionalRow> &OptionalListView::rows() const
{
    static const QList<OptionalRow> none;
    return m_logic ? m_logic->state().stockAllListMaps : none;
}

// An empty result means "no badge"; paintRow and codeRect both test for it, which keeps the code
// text at the left inset for such rows.
QString OptionalListView::getMarket(const QString &marketNo)
{
    if (marketNo == QLatin1String("101"))
        return QStringLiteral("SH");
    if (marketNo == QLatin1String("102"))
        return QStringLiteral("SZ");
    if (marketNo == QLatin1String("103"))
        return QStringLiteral("HK");
    if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105")
        || marketNo == QLatin1String("106"))
        return QStringLiteral("US");
    return {};
}

// Goes by the label and not the number, so 104, 105 and 106 share one colour. An unknown market
// gives an invalid QColor, hence the test of the label before drawing.
QColor OptionalListView::getColor(const QString &marketNo)
{
    const QString label = getMarket(marketNo);
    if (label == QLatin1String("SH") || label == QLatin1String("SZ"))
        return QColor::fromRgba(0xFF4793ED);
    if (label == QLatin1String("HK"))
        return QColor::fromRgba(0xFFE34656);
    if (label == QLatin1String("US"))
        return QColor::fromRgba(0xFF946CDE);
    return {};
}

QString OptionalListView::priceText(const StockInfo &stock)
{
    return QuoteText::tradeLevel(stock.lastPrice, getFixed(stock.innerCode));
}

// The sign flag comes from riseNum, the same field that figureColor reads, so that plus sign and
// colour agree.
QString OptionalListView::changeText(const StockInfo &stock)
{
    return QuoteText::change(stock.risePercent, 2, stock.riseNum > 0) + QLatin1Char('%');
}

// Zero, and whatever compares neither above nor below it, falls through to the plain text colour.
QColor OptionalListView::figureColor(const StockInfo &stock)
{
    if (stock.riseNum > 0)
        return QColor::fromRgba(TextChangeAnimation::kRiseRed);
    if (stock.riseNum < 0)
        return QColor::fromRgba(TextChangeAnimation::kFallGreen);
    return QxColorConfig().color32;
}

// The object names are the link to refreshEmptyState, which finds the two labels by them. Picture
// and text are filled in there as well, and the stretches at both ends keep the pair centred
// vertically.
QWidget *OptionalListView::buildEmptyState(QWidget *parent)
{
    auto *empty = new QWidget(parent);
    empty->setObjectName(QStringLiteral("optionalEmptyState"));
    auto *column = new QVBoxLayout(empty);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addStretch(1);
    auto *picture = new QLabel(empty);
    picture->setObjectName(QStringLiteral("optionalEmptyPicture"));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    auto *text = new QLabel(empty);
    text->setObjectName(QStringLiteral("optionalEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    text->setTextFormat(Qt::PlainText);
    text->setFont(pixelFont(14));
    column->addWidget(text);
    column->addStretch(1);
    refreshEmptyState(empty);
    return empty;
}

// Picture, text and colour are fetched again on each call, so a new theme or language shows
// without rebuilding the widget.
void OptionalListView::refreshEmptyState(QWidget *empty)
{
    auto *picture = empty->findChild<QLabel *>(QStringLiteral("optionalEmptyPicture"));
    auto *text = empty->findChild<QLabel *>(QStringLiteral("optionalEmptyText"));
    if (picture)
        picture->setPixmap(ImageLoader::pixmap(
            QxThemeImage::instance().configImage(QStringLiteral("defaultpage_optional")),
            kEmptyPicture));
    if (text) {
        text->setText(tr_("暂无自选记录"));
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, QxColorConfig().color18);
        text->setPalette(pal);
    }
}

// 32 + 0.4 + 32 + 0.4 = 64.8 px. Painting, hit testing and the scroll range all start from this
// figure.
double OptionalListView::rowsTop() const { return kTitleHeight + kLine + kHeaderHeight + kLine; }

double OptionalListView::rowsHeight() const { return std::max(0.0, height() - rowsTop()); }

// Twenty rows in a space of 400 px give 20 × 50 - 400 = 600; a list that fits gives 0 and cannot
// scroll.
double OptionalListView::maxOffset() const
{
    return std::max(0.0, double(rows().size()) * kRowHeight - rowsHeight());
}

// Out-of-range offsets are clamped and not refused, so callers may pass a raw sum. An unchanged
// offset costs no repaint.
void OptionalListView::setVerticalOffset(double offset)
{
    offset = std::clamp(offset, 0.0, maxOffset());
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

// The rectangle may lie outside the visible part. Row 3 at offset 20 starts at 64.8 + 150 - 20 =
// 194.8.
QRectF OptionalListView::rowRect(int row) const
{
    return QRectF(0, rowsTop() + row * kRowHeight - m_offset, width() - kRightLine, kRowHeight);
}

double OptionalListView::badgeLineTop(const QRectF &row)
{
    // Under the name line: 5 px, the name's 20 px, and 4 px.
    return row.top() + 5 + 20 + 2 + 2;
}

double OptionalListView::heldBadgeWidth()
{
    // As wide as its text needs: the English "Position" does not fit the Chinese width.
    return std::max<double>(kHeldBadgeWidth,
                            std::ceil(QFontMetricsF(pixelFont(10)).horizontalAdvance(tr_("持仓")))
                                + 6);
}

// Repeats the steps of paintRow's badge line: 10 px inset, then 17 + 4 for a market badge, giving
// 31, then at least 25 + 4 for a held badge, giving 60. The box is 16 px high and starts 2 px
// above the 12 px badges, so both are centred on the same line. An index outside the list gives an
// empty rectangle.
QRectF OptionalListView::codeRect(int row) const
{
    const QList<OptionalRow> &list = rows();
    if (row < 0 || row >= list.size())
        return {};
    const StockInfo &stock = *list[row];
    const QRectF box = rowRect(row);
    double x = box.left() + kInset;
    if (!getMarket(stock.marketNo).isEmpty())
        x += kMarketBadgeWidth + 4;
    if (stock.isHeld)
        x += heldBadgeWidth() + 4;
    // The badge line lies below the figures: the code may run to the row's right inset.
    return QRectF(x, badgeLineTop(box) - 2, std::max(0.0, box.right() - kInset - x), 16);
}

// Gives -1 above the rows, on the right line and below the last row. With offset 30, y = 100 gives
// (100 - 64.8 + 30) / 50 = 1.3, so row 1.
int OptionalListView::rowAt(QPointF pos) const
{
    if (pos.y() < rowsTop() || pos.x() >= width() - kRightLine)
        return -1;
    const int row = int(std::floor((pos.y() - rowsTop() + m_offset) / kRowHeight));
    return row >= 0 && row < rows().size() ? row : -1;
}

// Looks at x alone; the press handler checks the height. The columns must be split 10 : 6 : 6 as
// the header is painted, not 8 : 6 : 6 as the rows are. A shared edge belongs to the column on its
// right.
QString OptionalListView::headerKeyAt(double x) const
{
    const Columns c = columnsOf(width() - kRightLine, 10);
    for (int i = 0; i < 3; ++i)
        if (x >= c.left[i] && x < c.left[i] + c.width[i])
            return QString::fromUtf8(kHeaderKeys[i]);
    return {};
}

// Rows are compared by address and position. New quotes are written into the same objects and keep
// the flash cells, while a reload or a sort that moves rows resets them.
void OptionalListView::refresh()
{
    const QList<OptionalRow> &list = rows();
    bool same = list.size() == m_shown.size();
    for (qsizetype i = 0; same && i < list.size(); ++i)
        same = list[i].get() == m_shown[i];
    if (!same) {
        // Other rows or another order: no cell flashes for the values it now shows first.
        m_flash.clear();
        m_shown.clear();
        for (const OptionalRow &row : list)
            m_shown << row.get();
    }
    const int count = m_logic ? m_logic->state().allCount : 0;
    m_empty->setVisible(count == 0);
    refreshEmptyState(m_empty);
    // A shorter list may leave the old offset past the new end.
    m_offset = std::clamp(m_offset, 0.0, maxOffset());
    update();
}

void OptionalListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_empty->setGeometry(QRectF(0, rowsTop(), width() - kRightLine, rowsHeight()).toRect());
    m_offset = std::clamp(m_offset, 0.0, maxOffset());
}

// Draws from back to front: background, title, header, then the visible rows. The flash cells are
// reported while painting, so a repaint also drives the flashing.
void OptionalListView::paintEvent(QPaintEvent *)
{
    const QxColorConfig colors;
    QPainter painter(this);
    const double w = width() - kRightLine;
    painter.fillRect(rect(), colors.color01);
    painter.fillRect(QRectF(w, 0, kRightLine, height()), colors.color10);

    // Title line.
    painter.fillRect(QRectF(kInset, (kTitleHeight - 14) / 2.0, 4, 14),
                     QColor::fromRgba(kOptionalListGold));
    painter.setFont(pixelFont(14));
    painter.setPen(colors.color32);
    painter.drawText(QRectF(kInset + 4 + 6, 0, w - kInset - 10, kTitleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, tr_("自选列表"));
    painter.fillRect(QRectF(0, kTitleHeight, w, kLine), colors.color38);

    // Header.
    const double headerTop = kTitleHeight + kLine;
    const Columns head = columnsOf(w, 10);
    painter.setPen(colors.color37);
    for (int i = 0; i < 3; ++i) {
        QRectF box(head.left[i], headerTop, head.width[i], kHeaderHeight);
        // The first title is inset on its left and the other two on their right, to line up with
        // the names and the right-aligned figures below.
        box.adjust(i == 0 ? kInset : 0, 0, i == 0 ? 0 : -kInset, 0);
        painter.drawText(box, (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                         tr_(kHeaderTitles[i]));
    }
    painter.fillRect(QRectF(0, headerTop + kHeaderHeight, w, kLine), colors.color38);

    // Rows.
    const QList<OptionalRow> &list = rows();
    if (list.isEmpty() || (m_logic && m_logic->state().allCount == 0))
        return;
    // A row scrolled halfway out would otherwise be painted over the header.
    painter.setClipRect(QRectF(0, rowsTop(), w, rowsHeight()));
    // With offset 120 and 400 px of rows, first is 2 and last is ceil(520 / 50) = 11, which is
    // exclusive: rows 2 to 10 are painted, including those partly visible.
    const int first = int(std::floor(m_offset / kRowHeight));
    const int last
        = std::min<int>(int(list.size()), int(std::ceil((m_offset + rowsHeight()) / kRowHeight)));
    // Keeps the flash cells of the rows about to be painted and drops the others. The key shifted
    // right by one is the row index, as packed in paintRow.
    m_flash.retain([first, last](quint64 key) {
        const int row = int(key >> 1);
        return row >= first && row < last;
    });
    for (int i = std::max(0, first); i < last; ++i)
        paintRow(painter, i, *list[i]);
}

void OptionalListView::paintRow(QPainter &painter, int index, const StockInfo &stock)
{
    const QxColorConfig colors;
    const QRectF box = rowRect(index);
    const bool selected = stock.isSelected;
    painter.fillRect(box, selected ? colors.color14 : colors.color01);
    const QColor border = selected ? colors.color15 : colors.color38;
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), kLine), border);
    painter.fillRect(QRectF(box.left(), box.bottom() - kLine, box.width(), kLine), border);

    const Columns c = columnsOf(box.width(), 8);
    // Name line: the name (cut), then the pool badge.
    const QFont nameFont = pixelFont(14);
    const QFontMetricsF metrics(nameFont);
    const bool pool = stock.tradeState == 1;
    // The name gets 40% of the row less 11 px. A row 300 px wide leaves 109 px, or 90 px with the
    // pool badge.
    const double room = std::max(
        0.0, box.width() * 0.4 - 11 - (pool ? kOptionalListBadge + kOptionalListBadgeGap : 0));
    const QString name = metrics.elidedText(stock.name, Qt::ElideRight, room);
    const double nameTop = box.top() + 5;
    painter.setFont(nameFont);
    painter.setPen(colors.color43);
    painter.drawText(QRectF(box.left() + kInset, nameTop, room, 20),
                     Qt::AlignLeft | Qt::AlignVCenter, name);
    // Placed by the width of the cut name, not the full one, so it follows the text directly.
    if (pool)
        drawBadge(
            painter,
            QRectF(box.left() + kInset + metrics.horizontalAdvance(name) + kOptionalListBadgeGap,
                   nameTop + 3, kOptionalListBadge, kOptionalListBadge),
            QColor::fromRgba(kOptionalListGold), tr_("池"));

    // Badge line: market, position, code.
    const double badgeTop = badgeLineTop(box);
    double x = box.left() + kInset;
    const QString market = getMarket(stock.marketNo);
    if (!market.isEmpty()) {
        drawBadge(painter, QRectF(x, badgeTop, kMarketBadgeWidth, kSmallBadgeHeight),
                  getColor(stock.marketNo), market);
        x += kMarketBadgeWidth + 4;
    }
    if (stock.isHeld) {
        const double width = heldBadgeWidth();
        drawBadge(painter, QRectF(x, badgeTop, width, kSmallBadgeHeight), QColor::fromRgba(kHeld),
                  tr_("持仓"));
    }
    // codeRect works out the start for itself, which is why x is not moved on after the held
    // badge.
    const QRectF code = codeRect(index);
    painter.setFont(pixelFont(12));
    painter.setPen(QColor::fromRgba(kCodeGrey));
    painter.drawText(
        code, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(pixelFont(12)).elidedText(stock.code, Qt::ElideRight, code.width()));

    // Figures, flashing when they change.
    const QColor color = figureColor(stock);
    const QString texts[2] = { priceText(stock), changeText(stock) };
    for (int k = 0; k < 2; ++k) {
        // Two cells per row: row 3 uses key 6 for the price and key 7 for the change. paintEvent
        // unpacks the row from it again.
        const quint64 key = (quint64(index) << 1) | quint64(k);
        m_flash.setCell(key, texts[k], color);
        const QRectF cell(box.left() + c.left[k + 1], box.top() + 8, c.width[k + 1] - kInset, 20);
        TextChangeAnimation::paint(painter, cell, texts[k], color,
                                   Qt::AlignRight | Qt::AlignVCenter, m_flash.value(key), nameFont);
    }
}

// Touchpads report pixels, which are used as they are. Otherwise one wheel step of 120 units moves
// 50 px, one row. Turning the wheel up gives a positive delta and so lowers the offset.
void OptionalListView::wheelEvent(QWheelEvent *event)
{
    QPointF delta = event->pixelDelta();
    if (delta.isNull())
        delta = QPointF(event->angleDelta()) / 120.0 * kRowHeight;
    m_scroll->stop();
    setVerticalOffset(m_offset - delta.y());
    event->accept();
}

// Notes where the press began, for the release to judge. Header and rows do not overlap, so at
// most one of m_pressKey and m_pressRow is set.
void OptionalListView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPointF pos = event->position();
    const double headerTop = kTitleHeight + kLine;
    m_pressKey = pos.y() >= headerTop && pos.y() < headerTop + kHeaderHeight ? headerKeyAt(pos.x())
                                                                             : QString();
    m_pressRow = rowAt(pos);
    if (m_pressRow >= 0 && m_logic)
        m_logic->onPointerDown(event->scenePosition());
}

void OptionalListView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressRow >= 0 && m_logic && (event->buttons() & Qt::LeftButton))
        m_logic->onPointerMove(event->scenePosition());
}

// Both press marks are cleared before anything is called, so a callback or a stray later release
// finds no old press. A title sorts when the release is still over its column.
void OptionalListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_logic)
        return;
    const QString key = std::exchange(m_pressKey, QString());
    const int row = std::exchange(m_pressRow, -1);
    if (!key.isEmpty()) {
        if (headerKeyAt(event->position().x()) == key)
            m_logic->sort(key);
        return;
    }
    if (row < 0 || row >= rows().size())
        return;
    // A copy of the pointer, not a reference into the list: the calls below may lead to a reload
    // that replaces the list.
    const OptionalRow stock = rows().at(row);
    const OptionalLogic::Release release = m_logic->onPointerRelease(row);
    // A drag ends here, without focus or callback, so scrolling by hand does not choose a row.
    if (release == OptionalLogic::Release::Drag)
        return;
    setFocus(Qt::MouseFocusReason);
    if (release == OptionalLogic::Release::DoubleClick) {
        if (m_args.onDoubleStockClick)
            m_args.onDoubleStockClick(stock);
    } else if (m_args.onStockClick) {
        m_args.onStockClick(stock);
    }
}

// The callback gets the neighbouring row first, then the index moves, then the scrolling reads the
// new index. Up and Down are accepted even at the ends of the list; other keys go on to the base
// class.
void OptionalListView::keyPressEvent(QKeyEvent *event)
{
    if (!m_logic)
        return QWidget::keyPressEvent(event);
    OptionalState &s = m_logic->state();
    const QList<OptionalRow> &list = rows();
    const int n = int(list.size());
    switch (event->key()) {
    case Qt::Key_Up:
        if (s.selectedRow > 0 && s.selectedRow - 1 < n) {
            if (m_args.onStockClick)
                m_args.onStockClick(list.at(s.selectedRow - 1));
            --s.selectedRow;
            _scrollToSelected();
        }
        break;
    case Qt::Key_Down:
        if (s.selectedRow >= 0 && s.selectedRow < n - 1) {
            if (m_args.onStockClick)
                m_args.onStockClick(list.at(s.selectedRow + 1));
            ++s.selectedRow;
            _scrollToSelected();
        }
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
    event->accept();
}

// Scrolls just far enough to show the whole selected row, and not at all when it is already in
// view.
void OptionalListView::_scrollToSelected()
{
    if (!m_logic)
        return;
    const auto target = OptionalLogic::scrollTargetFor(m_logic->state().selectedRow * kRowHeight,
                                                       kRowHeight, rowsHeight(), m_offset);
    if (!target)
        return;
    // Stopped before new values are set, so the animation runs afresh from the offset now shown.
    m_scroll->stop();
    m_scroll->setStartValue(m_offset);
    m_scroll->setEndValue(std::clamp(*target, 0.0, maxOffset()));
    m_scroll->setDuration(OptionalState::kScrollMs);
    m_scroll->start();
}
