/*
 * Finds stocks that match a typed text and builds the panel that lists them. The matches are
 * shared pointers to the store's records; the panel's model keeps its own list of them, and a
 * delegate paints each row straight from the record. The width and height functions repeat the
 * delegate's and the panel's layout sums, so sizes, insets and font have to change together. A
 * chosen row is reported as its index in the list the panel was built from.
 */
#include "kit/drag_scroll.h"
#include "pages/main/stock_search.h"

#include <QAbstractListModel>
#include <algorithm>
#include <QApplication>
#include <QStyle>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/registry.h"
#include "pages/splash/splash_logic.h"
#include "services/bean/stock_info.h"
#include "utils/translation/translate.h"

namespace {

// Counted on each side of the card: in both size sums and as the side margins that keep the rows
// off the border.
constexpr int kPanelEdge = 1;
// Space above and below the rows inside the card: the rows fill the rest in whole rows only.
constexpr int kPanelInset
    = (StockSearch::kPanelHeight - 2 * kPanelEdge) % StockSearch::kRowHeight / 2 + kPanelEdge;

// The suggestion panel: a card in the theme's panel colour with a thin edge (seen in the
// light theme, where the card and the window are both pale) and a soft shadow.
class SuggestionCard : public QWidget
{
public:
    // The effect belongs to the widget once set, so it goes away with the card.
    explicit SuggestionCard(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("searchSuggestions"));
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(14);
        shadow->setOffset(0, 3);
        shadow->setColor(QColor(0, 0, 0, 110));
        setGraphicsEffect(shadow);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QxColorConfig colors;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colors.color45, kPanelEdge));
        p.setBrush(colors.color07);
        // A one-pixel pen is centred on its path. Moving the path in by half a pixel keeps the
        // line on whole pixels and inside the widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
};

// A flat, read-only list. Holding shared pointers keeps the records alive for as long as the panel
// shows them, even if the store drops them.
class SuggestionModel : public QAbstractListModel
{
public:
    explicit SuggestionModel(QList<std::shared_ptr<StockInfo>> rows, QObject *parent)
        : QAbstractListModel(parent)
        , m_rows(std::move(rows))
    { }
    int rowCount(const QModelIndex &parent) const override
    {
        // Items of a list have no children, so a valid parent has no rows.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    // Offers the code as the display text; the delegate does not use it and takes the whole record
    // from stock().
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && index.row() < m_rows.size())
            return m_rows[index.row()]->code;
        return {};
    }
    // Does no range check, so the row must come from an index of this model.
    const StockInfo &stock(int row) const { return *m_rows[row]; }

private:
    QList<std::shared_ptr<StockInfo>> m_rows;
};

// A row's text size, its code column and the space around and between its texts.
constexpr int kSuggestionPixels = 14;
constexpr int kSuggestionCodeLeft = 10;
constexpr int kSuggestionCodeWidth = 60;
constexpr int kSuggestionMarketGap = 5;
constexpr int kSuggestionRightInset = 16;

// One row: code in a 60-pixel column, the name, then the market label.
class SuggestionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // Each row has the same height, which the uniform item sizes set in buildPanel() rely on.
        return QSize(option.rect.width(), StockSearch::kRowHeight);
    }
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // The cast holds only while the view uses a SuggestionModel directly; a proxy model in
        // between would break it.
        const auto *model = static_cast<const SuggestionModel *>(index.model());
        const StockInfo &stock = model->stock(index.row());
        const QxColorConfig colors;
        // The row under the mouse or marked with the arrow keys (the mouse marks it too).
        if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
            p->fillRect(option.rect, colors.color17);
        QFont font = option.font;
        font.setPixelSize(kSuggestionPixels);
        p->setFont(font);
        p->setPen(colors.color02);
        const QFontMetrics fm(font);
        const QRect r = option.rect;
        const QString market = StockSearch::getMarketName(stock.marketNo);
        const int marketWidth = fm.horizontalAdvance(market);
        const QRect codeRect(r.left() + kSuggestionCodeLeft, r.top(), kSuggestionCodeWidth,
                             r.height());
        // The name gets what the code and the market leave. In a row 300 wide with a market label
        // of 28, the code starts at 10, the name at 70 with a width of 181, and the market at 255.
        // Longer names are cut with an ellipsis.
        const QRect nameRect(codeRect.right() + 1, r.top(),
                             r.right() - kSuggestionRightInset - marketWidth - kSuggestionMarketGap
                                 - codeRect.right(),
                             r.height());
        p->drawText(codeRect, Qt::AlignVCenter | Qt::AlignLeft,
                    fm.elidedText(stock.code, Qt::ElideRight, codeRect.width()));
        p->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                    fm.elidedText(stock.name, Qt::ElideRight, nameRect.width()));
        p->drawText(QRect(r.right() - kSuggestionRightInset - marketWidth, r.top(), marketWidth,
                          r.height()),
                    Qt::AlignVCenter | Qt::AlignRight, market);
    }
};

} // namespace

// Three passes put matches by code first, then by name, then by pinyin key, each in the order of
// the map. A stock that matches in several passes is added by each of them. Records with another
// listKind are left out, and an empty text gives no result.
QList<std::shared_ptr<StockInfo>> StockSearch::suggestions(const QString &text,
                                                           const Stocks &stocks)
{
    QList<std::shared_ptr<StockInfo>> out;
    if (text.isEmpty())
        return out;
    const QString query = text.toLower();
    // The text may stand anywhere in the code: "70" finds "00700".
    for (const auto &[key, stock] : stocks)
        if (stock->listKind == 1 && stock->code.toLower().contains(query))
            out.append(stock);
    for (const auto &[key, stock] : stocks)
        if (stock->listKind == 1 && stock->name.toLower().contains(query))
            out.append(stock);
    // The key is compared as stored, unlike code and name, so its letters must already be lower
    // case to match the lowered query.
    for (const auto &[key, stock] : stocks)
        if (stock->listKind == 1 && stock->pinyinKey.contains(query))
            out.append(stock);
    return out;
}

// Searches the store of the running session; without a SplashLogic the result is empty.
QList<std::shared_ptr<StockInfo>> StockSearch::suggestions(const QString &text)
{
    const SplashLogic *splash = kit::Registry::instance().find<SplashLogic>();
    return splash ? suggestions(text, splash->state().stockListMaps)
                  : QList<std::shared_ptr<StockInfo>>();
}

// Several numbers share a label: "104", "105" and "106" all give "美股". An unknown number gives an
// empty string, which takes no width in a row.
QString StockSearch::getMarketName(const QString &marketNo)
{
    if (marketNo == QLatin1String("101") || marketNo == QLatin1String("102"))
        return tr_("沪深");
    if (marketNo == QLatin1String("103"))
        return tr_("港股");
    if (marketNo == QLatin1String("104") || marketNo == QLatin1String("105")
        || marketNo == QLatin1String("106"))
        return tr_("美股");
    return QString();
}

// Gives the width at which the longest row fits uncut. A name of 100 and a market label of 28 need
// 10 + 60 + 1 + 100 + 5 + 28 + 16 = 220, and the delegate then leaves 101 for the name.
int StockSearch::panelWidthFor(const QList<std::shared_ptr<StockInfo>> &rows)
{
    // Has to match the font the delegate paints with, or the measured names would not fit.
    QFont font;
    font.setPixelSize(kSuggestionPixels);
    const QFontMetrics fm(font);
    int row = 0;
    for (const auto &stock : rows) {
        // As the delegate lays a row out: code column, name, gap, market, right inset.
        const int width = kSuggestionCodeLeft + kSuggestionCodeWidth + 1
            + fm.horizontalAdvance(stock->name) + kSuggestionMarketGap
            + fm.horizontalAdvance(getMarketName(stock->marketNo)) + kSuggestionRightInset;
        row = std::max(row, width);
    }
    // The number of whole rows in a card of full height. Only a longer list scrolls, and only then
    // is room for the scroll bar added.
    const int shown = (kPanelHeight - 2 * kPanelInset) / kRowHeight;
    const int bar
        = rows.size() > shown ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    return row + bar + 2 * kPanelEdge;
}

// The card grows with its rows up to kPanelHeight. An empty result gets the height of two rows,
// which holds the message shown instead.
int StockSearch::panelHeightFor(qsizetype rowCount)
{
    const qsizetype rows = rowCount > 0 ? rowCount : 2;
    return int(std::min<qsizetype>(kPanelHeight, rows * kRowHeight + 2 * kPanelInset));
}

// The panel is returned without a parent, so the caller has to place and own it. Its size is fixed
// here from the given width and the number of rows.
QWidget *StockSearch::buildPanel(const QList<std::shared_ptr<StockInfo>> &rows, int width,
                                 std::function<void(int)> onChoose, QListView **listOut)
{
    auto *panel = new SuggestionCard;
    panel->setFixedSize(width, panelHeightFor(rows.size()));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(kPanelEdge, kPanelInset, kPanelEdge, kPanelInset);
    // Cleared before the early return, so a null list tells the caller that there were no matches.
    if (listOut)
        *listOut = nullptr;
    if (rows.isEmpty()) {
        auto *empty = new QLabel(tr_("未能找到结果"), panel);
        empty->setObjectName(QStringLiteral("searchEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true); // narrow cards of the order forms
        empty->setContentsMargins(10, 0, 10, 0);
        empty->setStyleSheet(
            QStringLiteral("color:#67737D;font-size:14px;background:transparent;"));
        layout->addWidget(empty);
        return panel;
    }
    auto *list = new QListView(panel);
    kit::DragScroll::enable(list);
    list->setObjectName(QStringLiteral("searchList"));
    list->setFrameShape(QFrame::NoFrame);
    list->setFocusPolicy(Qt::NoFocus); // typing stays in the field
    list->setUniformItemSizes(true);
    // Needed for the mouse-over state that the delegate highlights.
    list->setMouseTracking(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolls by whole rows, which goes with an inset chosen so that no row is cut.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // setModel() and setItemDelegate() do not take ownership, so the list is made the parent of
    // both.
    list->setModel(new SuggestionModel(rows, list));
    list->setItemDelegate(new SuggestionDelegate(list));
    list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    // Together with the style sheet above, this lets the card's own background show through.
    list->viewport()->setAutoFillBackground(false);
    QObject::connect(list, &QListView::clicked, list,
                     [onChoose = std::move(onChoose)](const QModelIndex &index) {
                         if (onChoose)
                             onChoose(index.row());
                     });
    layout->addWidget(list);
    if (listOut)
        *listOut = list;
    return panel;
}
