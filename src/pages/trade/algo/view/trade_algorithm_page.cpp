/*
 * Shows the algorithmic orders as a filterable table with action links, arrow-key selection and
 * animated scrolling. User input goes to TradeAlgorithmLogic, and its bound callbacks bring
 * changes back: redrawList() rebuilds the rows, while redrawItems() only recolours them. Header
 * and rows are separate widgets laid out from the same column table; fitColumns() gives them equal
 * minimum widths and alignHeader() makes up for the scroll bar. build() has to run before the
 * callbacks and the theme refresh are attached, since these use the widgets it creates.
 */
#include "kit/drag_scroll.h"
#include "pages/trade/algo/view/trade_algorithm_page.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>

#include "common/color/qx_color_config.h"
#include "pages/trade/algo/detail/trade_algorithm_detail_page.h"
#include "utils/common/app_tool.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/widget_refresh.h"

namespace {

using Row = TradeAlgorithmState::Row;
using Link = TradeAlgorithmLogic::Link;

constexpr int kHeadHeight = 46;
constexpr int kTradeAlgorithmTitleHeight = 32;
constexpr int kSideMargin = 12;
// Index of the action column, the last of the 12 in kTradeAlgorithmColumns. The 11 texts of
// cellTexts() fill columns 0 to 10, so a new column means changing all three together.
constexpr int kOperation = 11;

struct AlgoColumn
{
    // Both the translation key of the title and the object name of its label.
    const char *key;
    int share; // flex share; 0 for a fixed width
    int width;
    Qt::Alignment align;
};

// The order must match cellTexts(), because cells are paired with columns by index. The share of
// the action column only marks it as flexible here; the value used in layouts comes from
// operationShare().
const AlgoColumn kTradeAlgorithmColumns[] = {
    { "算法", 2, 0, Qt::AlignLeft },         { "证券名称", 2, 0, Qt::AlignLeft },
    { "证券代码", 2, 0, Qt::AlignHCenter },  { "方向", 1, 0, Qt::AlignHCenter },
    { "价格", 2, 0, Qt::AlignHCenter },      { "交易数量", 2, 0, Qt::AlignLeft },
    { "开始时间", 3, 0, Qt::AlignHCenter },  { "结束时间", 3, 0, Qt::AlignHCenter },
    { "委托进度", 0, 75, Qt::AlignHCenter }, { "成交进度", 0, 75, Qt::AlignHCenter },
    { "状态", 2, 0, Qt::AlignHCenter },      { "操作", 5, 0, Qt::AlignHCenter },
};

struct LinkStyle
{
    const char *key;
    const char *name;
    QRgb color;
};

// There is no default label, so a compiler that checks enum switches can report a new Link without
// a case. Such a link would get the last style, which also serves TerminateAndCancel.
LinkStyle styleOf(Link link)
{
    switch (link) {
    case Link::Detail:
        return { "详情", "detailLink", 0xFF2992E4 };
    case Link::Order:
        return { "委托", "orderLink", 0xFFFCBD31 };
    case Link::Terminate:
        return { "终止", "terminateLink", 0xFFF77D3E };
    case Link::TerminateAndCancel:
        break;
    }
    return { "终止并撤单", "terminateAndCancelLink", 0xFFFB5B51 };
}

QString cellText(const std::optional<QString> &value) { return value.value_or(QString()); }

// The row texts in column order (the action column excluded).
QStringList cellTexts(const TradeAlgorithmDetail &d)
{
    // An absent field gives an empty cell rather than a missing one, so the texts after it stay in
    // their columns.
    return { cellText(d.algoName),   cellText(d.name),
             cellText(d.code),       cellText(d.tradeTypeName),
             cellText(d.price),      d.num ? AppTool::formatMoney(*d.num) : QString(),
             cellText(d.startTime),  cellText(d.endTime),
             cellText(d.weiTuoRate), cellText(d.cengJiaoRate),
             cellText(d.statusName) };
}

// A row of the list (or the column header): paints its background and bottom border, and
// reports a press that no link took.
class AlgoRow : public QWidget
{
public:
    // An empty callback makes the row ignore taps, as the header does.
    AlgoRow(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    { }
    void setColors(const QColor &background, const QColor &border)
    {
        m_background = background;
        m_border = border;
        update();
    }

protected:
    // Reacts to the press, not the release. The text cells are plain labels that ignore mouse
    // presses, so a press on a text arrives here too, while a link button keeps its own.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap)
            m_onTap();
        QWidget::mousePressEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        // Drawn after the background so that the border stays visible on the lowest pixel line.
        painter.fillRect(QRect(0, height() - 1, width(), 1), m_border);
    }

private:
    std::function<void()> m_onTap;
    QColor m_background;
    QColor m_border;
};

// Lays out `cells` as the columns: shares of the width, or a fixed width.
QHBoxLayout *columnsLayout(QWidget *row, const QList<QWidget *> &cells, int operationShare)
{
    // Only cells are added, with no spacer items, so a layout index is also a column index;
    // fitColumns() and applyTheme() depend on that. As an example, a row 1200 wide loses 24 to
    // margins, 44 to gaps and 150 to the two fixed columns. The remaining 982 are split into 24
    // shares of about 41 pixels when the action share is 5, unless a minimum width asks for more.
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    line->setSpacing(4);
    for (int c = 0; c < cells.size(); ++c) {
        QWidget *cell = cells.at(c);
        const AlgoColumn &column = kTradeAlgorithmColumns[c];
        if (column.share == 0) {
            cell->setFixedWidth(column.width);
            line->addWidget(cell, 0);
        } else {
            // Ignoring the size hint keeps a long text from widening its column in one row only,
            // which would put that row out of line with the header.
            cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            line->addWidget(cell, c == kOperation ? operationShare : column.share);
        }
    }
    return line;
}

QLabel *cellLabel(const QString &value, Qt::Alignment align, QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText); // the server's texts
    label->setAlignment(align | Qt::AlignVCenter);
    // A narrow column puts a time's date and clock on two lines rather than cut them.
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    return label;
}

// The widest word of a label that wraps at spaces: the least width that shows it whole.
int tradeAlgorithmWidestWord(const QLabel *label)
{
    // For a text like "2024-01-05 09:30" the date and the clock are measured separately and the
    // wider one counts, with one pixel to spare. An empty text gives 0.
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString &word : label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word) + 1);
    return widest;
}

} // namespace

TradeAlgorithmPage::TradeAlgorithmPage(QWidget *parent)
    : TradeAlgorithmPage(std::make_unique<TradeAlgorithmLogic>(), parent)
{ }

TradeAlgorithmPage::TradeAlgorithmPage(std::unique_ptr<TradeAlgorithmLogic> logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(this, std::move(logic))
{
    setObjectName(QStringLiteral("tradeAlgorithmPage"));
    setFocusPolicy(Qt::StrongFocus);
    build();
    // This binding rebuilds the whole list, whereas the next one only repaints the row
    // backgrounds.
    m_logic->bind(QString(), this, [this] { redrawList(); });
    m_logic->bind(TradeAlgorithmLogic::itemId, this, [this] { redrawItems(); });
    connect(m_logic.get(), &TradeAlgorithmLogic::scrollRequested, this,
            &TradeAlgorithmPage::scrollTo);
    // The row is dereferenced here, so the signal must carry a non-null one.
    connect(m_logic.get(), &TradeAlgorithmLogic::detailRequested, this,
            [](const Row &row) { TradeAlgorithmDetailPage::show(*row); });
    // Attached last because applyTheme() touches the header, the radios and the list, and itself
    // ends in redrawList().
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

// The action column gets 5 of 24 shares in Chinese, about 21 percent of the flexible width, and 6
// of 25 in other languages, 24 percent. Header and rows must use the same value or their columns
// drift apart.
int TradeAlgorithmPage::operationShare() const
{
    return Messages::instance()->currentLocale() == QLatin1String("zh_CN") ? 5 : 6;
}

void TradeAlgorithmPage::build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(buildHeadView());

    m_header = buildListTitle();
    column->addWidget(m_header);

    m_list = new QScrollArea(this);
    kit::DragScroll::enable(m_list);
    m_list->setObjectName(QStringLiteral("algoList"));
    m_list->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so the columns adapt to the space and the hidden
    // horizontal scroll bar is not missed.
    m_list->setWidgetResizable(true);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("algoRows"));
    m_rowColumn = new QVBoxLayout(content);
    m_rowColumn->setContentsMargins(0, 0, 0, 0);
    m_rowColumn->setSpacing(0);
    // The stretch stays behind the rows and keeps a short list at the top.
    m_rowColumn->addStretch(1);
    m_list->setWidget(content);
    column->addWidget(m_list, 1);

    // The header keeps its columns over the rows' while the scroll bar takes a strip: the
    // viewport's own size says how wide that strip is once the bar is laid out.
    m_listViewport = m_list->viewport();
    m_listViewport->installEventFilter(this);

    // Animates the scroll bar's value directly; scrollTo() reuses this one object for each
    // request.
    m_scroll = new QPropertyAnimation(m_list->verticalScrollBar(), "value", this);
    m_scroll->setEasingCurve(QEasingCurve::InOutQuad);
}

QHBoxLayout *TradeAlgorithmPage::buildHeadView()
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("headRow"));
    row->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    row->setSpacing(20);
    const QStringList names { QString(), QStringLiteral("TWAP"), QStringLiteral("VWAP"),
                              QStringLiteral("Trigger") };
    RadioListTileSuper::Options options;
    options.spacing = 6;
    options.activeColor = QColor(0xFFF4B019);
    // The index is also the filter value sent to changeOrderListType(), so the order of the names
    // matters: 1, 2 and 3 match kTwap, kVwap and kTrigger of AlgoTool, and 0 stands for all
    // orders.
    for (int type = 0; type < names.size(); ++type) {
        const auto onChanged = [this](int value) { m_logic->changeOrderListType(value); };
        RadioListTileSuper *radio = nullptr;
        if (type == 0) {
            // The "all" title is the only one that gets translated, so it has a label of its own
            // whose text applyTheme() sets.
            m_allTitle = new QLabel(this);
            m_allTitle->setTextFormat(Qt::PlainText);
            radio = new RadioListTileSuper(type, m_logic->state().algoType, onChanged, m_allTitle,
                                           options, this);
        } else {
            radio = new RadioListTileSuper(type, m_logic->state().algoType, onChanged,
                                           names.at(type), options, this);
        }
        radio->setObjectName(QStringLiteral("type%1").arg(type));
        radio->setFixedHeight(kHeadHeight);
        m_types.append(radio);
        row->addWidget(radio);
    }
    row->addStretch(1);
    m_refresh = new QxIconButton(
        m_logic->state().refreshBtn, [this] { m_logic->refreshList(); }, this);
    m_refresh->setObjectName(QStringLiteral("refreshButton"));
    row->addWidget(m_refresh);
    return row;
}

QWidget *TradeAlgorithmPage::buildListTitle()
{
    auto *header = new AlgoRow({}, this);
    header->setObjectName(QStringLiteral("algoTitle"));
    header->setFixedHeight(kTradeAlgorithmTitleHeight);
    QList<QWidget *> cells;
    for (const AlgoColumn &column : kTradeAlgorithmColumns) {
        // Created blank; applyTheme() fills in the titles, so they follow the language.
        QLabel *title = cellLabel(QString(), column.align, header);
        title->setObjectName(QString::fromUtf8(column.key));
        title->setWordWrap(true); // longer English titles take two lines
        m_titles.append(title);
        cells.append(title);
    }
    columnsLayout(header, cells, operationShare());
    return header;
}

QWidget *TradeAlgorithmPage::buildItem(const Row &row)
{
    // Becomes null when the page is destroyed, which the callback checks before using it.
    QPointer<TradeAlgorithmPage> self(this);
    auto *item = new AlgoRow(
        [self, row] {
            if (!self)
                return;
            // Takes the focus back to the page so that the arrow keys reach keyPressEvent() after
            // a click.
            self->setFocus(Qt::MouseFocusReason);
            self->m_logic->onPositionClick(row);
        },
        m_list->widget());
    item->setObjectName(QStringLiteral("algoRow"));
    item->setFixedHeight(TradeAlgorithmLogic::rowHeight);
    // The list's style sheet would otherwise leave the cells with the default text colour.
    item->setStyleSheet(
        QStringLiteral("QLabel { color: %1; }").arg(QxColorConfig().color33.name(QColor::HexArgb)));
    QList<QWidget *> cells;
    const QStringList texts = cellTexts(*row);
    for (int c = 0; c < texts.size(); ++c)
        cells.append(cellLabel(texts.at(c), kTradeAlgorithmColumns[c].align, item));
    // The links go last, which puts them at index kOperation.
    cells.append(operationItem(row, item));
    columnsLayout(item, cells, operationShare());
    return item;
}

QWidget *TradeAlgorithmPage::operationItem(const Row &row, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("operation"));
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addStretch(1);
    QPointer<TradeAlgorithmPage> self(this);
    // The status alone decides which links a row offers. A changed status therefore needs
    // redrawList(), as redrawItems() leaves the links alone.
    for (Link link : TradeAlgorithmLogic::linksOf(row->status)) {
        const LinkStyle style = styleOf(link);
        auto *button = new QPushButton(tr_(style.key), box);
        button->setObjectName(QString::fromLatin1(style.name));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        // Clicking a link leaves the keyboard focus where it is, so arrow-key selection goes on
        // working.
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;"
                                             "border:none;padding:0;font-size:13px;"
                                             "text-decoration:underline;}")
                                  .arg(QColor(style.color).name(QColor::HexArgb)));
        // The row is captured by copy, because the reference passed in belongs to a list that may
        // be replaced before the click.
        connect(button, &QPushButton::clicked, this, [self, row, link] {
            if (!self)
                return;
            TradeAlgorithmLogic *logic = self->m_logic.get();
            switch (link) {
            case Link::Detail:
                logic->orderDetailDialog(row);
                break;
            case Link::Order:
                logic->orderSkip(row);
                break;
            case Link::Terminate:
                logic->orderTerminateDialog(row);
                break;
            case Link::TerminateAndCancel:
                logic->terminateAndRevocationDialog(row);
                break;
            }
        });
        line->addWidget(button);
    }
    line->addStretch(1);
    return box;
}

// Replaces all rows with new ones for the current state. An empty list leaves just the header and
// the stretch.
void TradeAlgorithmPage::redrawList()
{
    // The radios take their value from the state, so they also follow a filter change that did not
    // come from a click.
    for (RadioListTileSuper *radio : std::as_const(m_types))
        radio->setGroupValue(m_logic->state().algoType);
    // Deleting a widget also removes it from m_rowColumn, so inserting can start again at 0 in
    // front of the stretch.
    for (QWidget *row : std::as_const(m_rows))
        delete row;
    m_rows.clear();
    int at = 0;
    for (const Row &row : m_logic->state().algoList) {
        QWidget *item = buildItem(row);
        m_rowColumn->insertWidget(at++, item);
        // m_rows keeps the order of algoList; redrawItems() matches the two by index.
        m_rows.append(item);
    }
    // Widths are fitted once all rows exist, since one wide cell affects every line. Colours come
    // last because new rows have none yet.
    fitColumns();
    redrawItems();
}

void TradeAlgorithmPage::fitColumns()
{
    // Every column at least as wide as its widest word, title and cells alike, and the action
    // column as wide as the links of its fullest row; the shares spread what is left.
    constexpr int count = int(std::size(kTradeAlgorithmColumns));
    // Starts at zero for each call and the current minimum widths are not read for the labels, so
    // a column can shrink again when its long texts are gone.
    std::array<int, count> least {};
    // The header is measured with the rows, so its titles count and it receives the same widths.
    QList<QWidget *> lines { m_header };
    lines += m_rows;
    const auto cellOf = [](QWidget *line, int c) -> QWidget * {
        QLayoutItem *item = line->layout() ? line->layout()->itemAt(c) : nullptr;
        return item ? item->widget() : nullptr;
    };
    for (QWidget *line : std::as_const(lines)) {
        for (int c = 0; c < count; ++c) {
            QWidget *cell = cellOf(line, c);
            // Fixed columns are left out here and below, as a new minimum would override the width
            // set in columnsLayout().
            if (!cell || kTradeAlgorithmColumns[c].share == 0)
                continue;
            if (auto *label = qobject_cast<QLabel *>(cell))
                least[c] = std::max(least[c], tradeAlgorithmWidestWord(label));
            else
                least[c] = std::max(least[c], cell->minimumSizeHint().width());
        }
    }
    // A second pass is needed because the maximum is known only after all lines are measured. With
    // a title of 30 pixels and cells of 52 and 71, all three lines get 71.
    for (QWidget *line : std::as_const(lines))
        for (int c = 0; c < count; ++c)
            if (QWidget *cell = cellOf(line, c); cell && kTradeAlgorithmColumns[c].share != 0)
                cell->setMinimumWidth(least[c]);
}

void TradeAlgorithmPage::redrawItems()
{
    const QxColorConfig colors;
    const auto &list = m_logic->state().algoList;
    // Checks both sizes, because the state may already hold a list of another length than the rows
    // now shown.
    for (int i = 0; i < m_rows.size() && i < list.size(); ++i)
        static_cast<AlgoRow *>(m_rows.at(i))
            ->setColors(list.at(i)->isSelected ? colors.color14 : colors.color01, colors.color38);
}

void TradeAlgorithmPage::scrollTo(int offset, int ms)
{
    // A running animation is stopped and the new one starts from the present position. If the list
    // is at 90 on its way to 120 and 150 is requested, it moves from 90 to 150 without jumping.
    m_scroll->stop();
    m_scroll->setDuration(ms);
    m_scroll->setStartValue(m_list->verticalScrollBar()->value());
    m_scroll->setEndValue(offset);
    m_scroll->start();
}

bool TradeAlgorithmPage::eventFilter(QObject *watched, QEvent *event)
{
    // The event type first and the viewport as it was installed: the viewport still sends events
    // while the list is being destroyed, when asking the list for it is a call on a
    // half-destroyed object.
    if (event->type() == QEvent::Resize && watched == m_listViewport)
        alignHeader();
    // The resize is only observed: the base class returns false, so the viewport still handles the
    // event itself.
    return QWidget::eventFilter(watched, event);
}

void TradeAlgorithmPage::alignHeader()
{
    // The rows span the viewport; the header spans the whole list, scroll bar included.
    const QRect viewport = m_list->viewport()->geometry();
    const int left = viewport.left();
    // QRect::right() is the last pixel inside, hence the extra 1. In a list 800 wide with an
    // 8-pixel bar the viewport ends at 791, so 800 - 791 - 1 = 8 and the header's right margin
    // becomes 20.
    const int right = m_list->width() - viewport.right() - 1;
    if (QLayout *line = m_header->layout())
        line->setContentsMargins(kSideMargin + left, 0, kSideMargin + std::max(0, right), 0);
}

// Up and Down are consumed here. Other keys go to the base class, which ignores them so that the
// parent widget can respond.
void TradeAlgorithmPage::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        m_logic->keyBoardDown();
        return;
    case Qt::Key_Up:
        m_logic->keyBoardUp();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TradeAlgorithmPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Lets the arrow keys work as soon as the page appears, before any click.
    setFocus(Qt::OtherFocusReason);
}

void TradeAlgorithmPage::applyTheme()
{
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    pal.setColor(QPalette::WindowText, colors.color33);
    setPalette(pal);

    m_allTitle->setText(tr_("全部"));
    m_allTitle->setStyleSheet(
        QStringLiteral("color: %1;").arg(colors.color33.name(QColor::HexArgb)));
    // Starts at 1 because the title of type 0 is m_allTitle, styled just above. A title view that
    // is not a label is skipped.
    for (int type = 1; type < m_types.size(); ++type) {
        if (auto *title = qobject_cast<QLabel *>(m_types.at(type)->titleView()))
            title->setStyleSheet(
                QStringLiteral("color: %1;").arg(colors.color33.name(QColor::HexArgb)));
    }

    static_cast<AlgoRow *>(m_header)->setColors(colors.color14, colors.color38);
    auto *line = static_cast<QHBoxLayout *>(m_header->layout());
    for (int c = 0; c < m_titles.size(); ++c) {
        QLabel *title = m_titles.at(c);
        title->setText(tr_(kTradeAlgorithmColumns[c].key));
        QPalette p = title->palette();
        p.setColor(QPalette::WindowText, colors.color37);
        title->setPalette(p);
    }
    // The header is not rebuilt on a language change, so its action share is set again here to
    // match the rows that redrawList() creates below.
    line->setStretch(kOperation, operationShare());

    m_list->setStyleSheet(
        QStringLiteral(
            "QScrollArea, #algoRows { background: %1; border: none; }"
            "QScrollBar:vertical { background: %1; width: 8px; margin: 0; }"
            "QScrollBar::handle { background: %2; border-radius: 4px; min-height: 30px; }"
            "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(colors.color01.name(QColor::HexArgb), colors.color38.name(QColor::HexArgb)));
    // Rows carry translated links and the action column's share: build them again.
    redrawList();
}
