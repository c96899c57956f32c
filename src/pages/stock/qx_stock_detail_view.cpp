/*
 * Shows a list of trades, newest first, under a three-column header. build() passes the caller's
 * list to StockTickModel, which keeps the pointer and no copy; the model announces inserted rows
 * or a reset, and StockTickListView answers by adjusting its scroll range and repainting. Painting
 * fetches just the visible rows through the model's roles. The caller must therefore keep the list
 * alive while it is shown, and call build() again after adding trades so that the new rows are
 * announced.
 */
#include "kit/drag_scroll.h"
#include "pages/stock/qx_stock_detail_view.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "utils/common/price_compare.h"
#include "utils/common/quote_text.h"
#include "utils/translation/translate.h"
#include "widgets/thin_scroll_bar.h"
#include "widgets/widget_refresh.h"

namespace {

// Cuts a date-time text down to its time: "yyyy-MM-dd 09:30:15" with real digits gives "09:30:15".
// Text that does not parse, including empty text, gives "--".
QString timeOfDay(const QString &text)
{
    QString iso = text.trimmed();
    // The separator sits at position 10, after the ten characters of the date; a blank there is
    // replaced by the ISO "T". The size test guards the access.
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    const QDateTime t = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("--");
}

// Three columns in the proportions 5 : 3 : 5.
QList<QRect> columnsOf(const QRect &r)
{
    // A width of 260 gives a unit of 20 and columns at 10, 100 and 160 with widths 90, 50 and 90.
    // What the division by 13 leaves over goes to the last column: at 265 it is 95 wide.
    const int unit = r.width() / 13;
    const QRect a(r.left() + 10, r.top(), unit * 5 - 10, r.height());
    const QRect b(r.left() + unit * 5, r.top(), unit * 3 - 10, r.height());
    const QRect c(r.left() + unit * 8, r.top(), r.width() - unit * 8 - 10, r.height());
    return { a, b, c };
}

// One row: time, price in its colour, quantity.
void paintTick(QPainter &p, const QRect &rect, const QModelIndex &index, const QColor &timeColor,
               const QColor &quantityColor)
{
    const QList<QRect> cols = columnsOf(rect);
    p.setPen(timeColor);
    p.drawText(cols[0], Qt::AlignLeft | Qt::AlignVCenter,
               index.data(StockTickModel::TimeRole).toString());
    p.setPen(index.data(StockTickModel::PriceColorRole).value<QColor>());
    p.drawText(cols[1], Qt::AlignRight | Qt::AlignVCenter,
               index.data(StockTickModel::PriceRole).toString());
    p.setPen(quantityColor);
    p.drawText(cols[2], Qt::AlignRight | Qt::AlignVCenter,
               index.data(StockTickModel::QuantityRole).toString());
}

} // namespace

// Picks the cheapest signal that is still right. The same list with the same decimals and close is
// treated as grown or unchanged; a different source, a shorter list or new price settings reset
// the model, because every row may then look different.
void StockTickModel::setTicks(const QList<StockDetailInfo> *ticks, int decimals, double preClose)
{
    const qsizetype size = ticks ? ticks->size() : 0;
    const bool sameSource = ticks == m_ticks && decimals == m_decimals && preClose == m_preClose;
    if (sameSource && size > m_rows) {
        // New trades arrive at the front.
        beginInsertRows({}, 0, int(size - m_rows - 1));
        // Changed between begin and end, so that rowCount() agrees with the signals around it.
        m_rows = size;
        endInsertRows();
        return;
    }
    if (sameSource && size == m_rows)
        return;
    beginResetModel();
    m_ticks = ticks;
    m_rows = size;
    m_decimals = decimals;
    m_preClose = preClose;
    endResetModel();
}

int StockTickModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent has none. The count is the one last announced, not
    // the list's present size.
    return parent.isValid() ? 0 : int(m_rows);
}

QVariant StockTickModel::data(const QModelIndex &index, int role) const
{
    // Checked against the list itself, since the caller owns it and may have changed it since the
    // last setTicks().
    if (!m_ticks || !index.isValid() || index.row() >= m_ticks->size())
        return {};
    const StockDetailInfo &t = m_ticks->at(index.row());
    switch (role) {
    case TimeRole:
    case Qt::DisplayRole:
        return timeOfDay(t.time);
    case PriceRole:
        return QuoteText::tradeLevel(t.price, m_decimals);
    case QuantityRole:
        return QuoteText::count(t.quantity);
    case PriceColorRole: {
        // The comparison gets the same number of decimals as the printed price, so colour and text
        // rest on the same precision.
        const int side = PriceCompare::compare(t.price, m_preClose, m_decimals);
        if (side > 0)
            return QColor(0xFFFB5B51);
        if (side < 0)
            return QColor(0xFF27BB81);
        return QxColorConfig().color39;
    }
    default:
        return {};
    }
}

StockTickListView::StockTickListView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    kit::DragScroll::enable(this);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One wheel or arrow step is counted in whole rows, although the scroll value itself is in
    // pixels.
    verticalScrollBar()->setSingleStep(kRowHeight);
    viewport()->setAutoFillBackground(false);
    // In a low window the list gives way down to one row, so the order book above it keeps
    // all its levels.
    setMinimumHeight(kRowHeight);
    WidgetRefresh::attach(
        this, [this] { ThinScrollBar::style(verticalScrollBar(), QxColorConfig().color38); });
}

void StockTickListView::setModel(StockTickModel *model)
{
    // The old model is disconnected first, or its changes would go on refreshing this view. A null
    // model is allowed and shows as an empty list.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        // A trade inserted at the front costs a range change and a repaint of what shows,
        // however long the list is.
        connect(model, &QAbstractItemModel::rowsInserted, this, &StockTickListView::refresh);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &StockTickListView::refresh);
        connect(model, &QAbstractItemModel::modelReset, this, &StockTickListView::refresh);
        connect(model, &QAbstractItemModel::dataChanged, this, &StockTickListView::refresh);
    }
    refresh();
}

// Returns a half-open range, with rows cut at either edge included. Were a row 20 high, a viewport
// of 90 scrolled to 50 would give first 2 and last 159 / 20 = 7, so rows 2 to 6. Both ends are
// capped at the row count, which gives an empty range without a model.
std::pair<int, int> StockTickListView::visibleRows() const
{
    const int rows = m_model ? m_model->rowCount() : 0;
    const int top = verticalScrollBar()->value();
    const int first = std::min(rows, top / kRowHeight);
    const int last = std::min(rows, (top + viewport()->height() + kRowHeight - 1) / kRowHeight);
    return { first, last };
}

void StockTickListView::refresh()
{
    const int rows = m_model ? m_model->rowCount() : 0;
    verticalScrollBar()->setPageStep(viewport()->height());
    // The maximum is the height that does not fit; it is 0 when all rows fit. The scroll bar keeps
    // its value where the new range allows it, so a list standing at the top goes on showing the
    // newest trades.
    verticalScrollBar()->setRange(0, std::max(0, rows * kRowHeight - viewport()->height()));
    viewport()->update();
}

void StockTickListView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Page step and range both depend on the viewport's height.
    refresh();
}

// The rows are painted at their scrolled position and are not child widgets, so scrolling needs
// nothing but a repaint.
void StockTickListView::scrollContentsBy(int, int) { viewport()->update(); }

void StockTickListView::paintEvent(QPaintEvent *)
{
    if (!m_model)
        return;
    QPainter p(viewport());
    QFont font = this->font();
    font.setPixelSize(14);
    p.setFont(font);
    // Created anew for each paint, so the row colours are not stored in the view.
    const QxColorConfig colors;
    const auto [first, last] = visibleRows();
    const int top = verticalScrollBar()->value();
    for (int row = first; row < last; ++row) {
        // The first row can start above the viewport: in the example at visibleRows(), row 2
        // begins at -10 and its upper half is clipped.
        const QRect rect(0, row * kRowHeight - top, viewport()->width(), kRowHeight);
        paintTick(p, rect, m_model->index(row, 0), colors.color37, colors.color23);
    }
}

QxStockDetailView::QxStockDetailView(int width, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QxStockDetailView"));
    setFixedWidth(width);
    const QxColorConfig colors;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QWidget(this);
    head->setObjectName(QStringLiteral("tickHeader"));
    head->setFixedHeight(30);
    head->setStyleSheet(QStringLiteral("#tickHeader{border:1px solid %1;}")
                            .arg(colors.color38.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(head);
    // These margins and the 5 : 3 : 5 stretches below mirror columnsOf(); a change to one needs
    // the same change in the other to keep headings and values lined up.
    row->setContentsMargins(10, 0, 10, 0);
    const auto headLabel = [&](const char *text, Qt::Alignment align, int stretch) {
        auto *l = new QLabel(tr_(text), head);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(align | Qt::AlignVCenter);
        l->setStyleSheet(
            QStringLiteral("color:%1;font-size:14px;").arg(colors.color21.name(QColor::HexArgb)));
        row->addWidget(l, stretch);
    };
    headLabel("明细", Qt::AlignLeft, 5);
    headLabel("价位", Qt::AlignRight, 3);
    headLabel("现手", Qt::AlignRight, 5);
    column->addWidget(head);

    m_empty = new QLabel(tr_("暂无明细记录"), this);
    m_empty->setObjectName(QStringLiteral("tickEmpty"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(
        QStringLiteral("color:%1;font-size:14px;").arg(colors.color18.name(QColor::HexArgb)));
    // The empty text and the list take the same stretch and are shown in turn, so either one fills
    // the space under the header. The list starts hidden because the model has no rows yet.
    column->addWidget(m_empty, 1);

    m_model = new StockTickModel(this);
    m_list = new StockTickListView(this);
    m_list->setObjectName(QStringLiteral("tickList"));
    m_list->setModel(m_model);
    column->addWidget(m_list, 1);
    m_list->hide();
}

void QxStockDetailView::build(const QList<StockDetailInfo> *ticks, int decimals, double preClose)
{
    // The model comes first, as the choice between text and list rests on its new row count. A
    // null list counts as empty.
    m_model->setTicks(ticks, decimals, preClose);
    const bool empty = m_model->rowCount() == 0;
    m_empty->setVisible(empty);
    m_list->setVisible(!empty);
}
