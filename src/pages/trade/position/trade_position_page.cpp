/*
 * Builds the positions tab as a bar of market filters and buttons above a table, and passes
 * clicks, header taps and arrow keys on to the logic. The logic's state is the one source of
 * truth: the table model is given a pointer to it, and the page redraws when an update id it has
 * bound is announced. Column widths are worked out here from the viewport width and the current
 * positions, so they are redone after list updates as well as after resizes. The custom header and
 * delegate do the painting, and both depend on colours that applyTheme hands them. Scrolling and
 * focus run the other way, as signals from the logic that the page carries out on the table.
 */
#include "kit/drag_scroll.h"
#include "pages/trade/position/trade_position_page.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVariantAnimation>
#include <functional>

#include "common/color/qx_color_config.h"
#include "pages/main/main_logic.h"
#include "pages/trade/position/trade_position_table_model.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"
#include "widgets/qx_icon_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {

constexpr int kTradePositionHeaderHeight = 40;
constexpr int kFontSize = 13;
constexpr int kPadding = 5;

// The place of a key is its column number, which shrinks(), headerTapped(), sortImageOf() and
// kSideColumn also rely on, so moving a title means changing all of them. The strings are
// translation keys that go through tr_ at the time of use, not finished captions.
const char *const kTradePositionTitles[TradePositionTableModel::kColumns] = {
    "名称",     "代码",     "币种2",    "买卖",   "总持仓",    "持仓均价", "现价",
    "持仓盈亏", "今日盈亏", "盈亏比例", "可平量", "持仓市值2", "港币市值", "保证金比例2",
};

// Columns whose text shrinks to fit the cell.
bool shrinks(int column)
{
    // The numbers index kTradePositionTitles. A column left out here is elided instead, and only
    // those columns get a tooltip from the delegate.
    return column == 3 || column == 5 || column == 6 || column == 7 || column == 8 || column == 11
        || column == 12;
}

// The header row: translated titles, and the sort image beside each sortable title.
class PositionHeader : public QHeaderView
{
public:
    PositionHeader(std::function<QString(int)> imageOf, QWidget *parent)
        : QHeaderView(Qt::Horizontal, parent)
        , m_imageOf(std::move(imageOf))
    {
        // A header created by hand is not clickable by default, and without this sectionClicked is
        // not emitted and no column can be sorted.
        setSectionsClickable(true);
        setHighlightSections(false);
        setFixedHeight(kTradePositionHeaderHeight);
    }
    // Plain values read at paint time: after setting them, the caller has to update the viewport
    // to make them show.
    QColor background;
    QColor text;
    QColor line;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int column) const override
    {
        painter->save();
        painter->fillRect(rect, background);
        painter->setPen(line);
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        QRect box = rect.adjusted(kPadding, 0, -kPadding, 0);
        const QString image = m_imageOf(column);
        const Qt::Alignment align = TradePositionTableModel::alignment(column);
        // The image takes the right end of the section first and the title gets what is left, so a
        // long title cannot run under the image.
        if (!image.isEmpty()) {
            const QPixmap pixmap = ImageLoader::pixmap(image);
            // An image that cannot be loaded still reserves 8 by 12 pixels. titleRoom() uses the
            // same width of 8 and the same gap of 4, and the two must stay in step or the measured
            // titles no longer match the drawn ones.
            const QSize size
                = pixmap.isNull() ? QSize(8, 12) : pixmap.deviceIndependentSize().toSize();
            // QRect::right() is the last pixel inside the box, hence the + 1: with a right edge of
            // 74 and a width of 8 the icon starts at 67 and covers 67 to 74. The title box then
            // ends at 63.
            const QRect icon(box.right() - size.width() + 1, box.center().y() - size.height() / 2,
                             size.width(), size.height());
            painter->drawPixmap(icon, pixmap);
            box.setRight(icon.left() - 4);
        }
        QFont font = painter->font();
        // The size depends on all sections, not just this one, so narrowing one column can shrink
        // the titles of the others too.
        font.setPixelSize(headerPixelSize(font));
        const QString title = fittedTitle(column, font, box.width());
        painter->setFont(font);
        painter->setPen(text);
        painter->drawText(box, int(align), title);
        painter->restore();
    }

public:
    // The room a title has in its section: the section less the padding and the sort image.
    int titleRoom(int column) const
    {
        // A section 80 wide leaves 80 - 10 = 70 without an image, and 70 - 8 - 4 = 58 with an
        // image 8 wide.
        int room = sectionSize(column) - 2 * kPadding;
        const QString image = m_imageOf(column);
        if (!image.isEmpty()) {
            const QPixmap pixmap = ImageLoader::pixmap(image);
            room -= (pixmap.isNull() ? 8 : int(pixmap.deviceIndependentSize().width())) + 4;
        }
        return room;
    }
    // The title as drawn in `font` within `room`: on one line when it fits, else on two (at its
    // first space, or between the characters of a Chinese title).
    static QString fittedTitle(int column, const QFont &font, int room)
    {
        // A translation may carry a backslash followed by the letter n as two characters; they
        // become a real line break here, and such a title is never split a second time.
        QString title = tr_(kTradePositionTitles[column])
                            .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        if (title.contains('\n') || widest(title, font) <= room)
            return title;
        if (title.contains(' '))
            return title.replace(title.indexOf(' '), 1, QStringLiteral("\n"));
        // An odd count puts the extra character on the first line: five characters split into
        // three and two. A single character, or a title of one word in another script, stays on
        // one line even when it is too wide.
        if (title.size() > 1 && title.at(0).script() == QChar::Script_Han)
            return title.left((title.size() + 1) / 2) + '\n' + title.mid((title.size() + 1) / 2);
        return title;
    }
    static int widest(const QString &title, const QFont &font)
    {
        const QFontMetrics metrics(font);
        int most = 0;
        // Measures line by line, because horizontalAdvance on the whole text would not give the
        // width of the widest line.
        for (const QString &line : title.split('\n'))
            most = std::max(most, metrics.horizontalAdvance(line.trimmed()));
        return most;
    }
    // One size for every title: the largest, up to the rows' size, at which each title fits its
    // section (on two lines where it must), so that no caption is drawn smaller than the rest.
    int headerPixelSize(QFont font) const
    {
        int size = kFontSize;
        // Tries 13 down to 9 and stops at the first size where no title is too wide. If even 9
        // fails, the result is 8 without a measurement, so at that size a title may still exceed
        // its room. The split into lines is redone at each size, since a title broken at 13 may
        // fit on one line at 11.
        for (; size > 8; --size) {
            font.setPixelSize(size);
            bool fits = true;
            for (int column = 0; column < count() && fits; ++column) {
                const int room = titleRoom(column);
                fits = widest(fittedTitle(column, font, room), font) <= room;
            }
            if (fits)
                break;
        }
        return size;
    }

private:
    std::function<QString(int)> m_imageOf;
};

// Rows: the highlight of the selected record, and figures that shrink to fit their cells.
class PositionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QColor background;
    QColor selected;
    QColor line;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        // The highlight comes from the model's own role and not from Qt's selection, which the
        // page switches off for the table.
        const bool isSelected = index.data(TradePositionTableModel::SelectedRole).toBool();
        painter->fillRect(option.rect, isSelected ? selected : background);
        painter->setPen(line);
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        const QRect box = option.rect.adjusted(kPadding, 0, -kPadding, 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        QFont font = option.font;
        font.setPixelSize(kFontSize);
        if (shrinks(index.column())) {
            // Sizes 13 down to 7 are tried. When the text is too wide even at 7, the font stays at
            // 7 and the text is passed on whole, without an ellipsis.
            for (int size = kFontSize; size > 6; --size) {
                font.setPixelSize(size);
                if (QFontMetrics(font).horizontalAdvance(text) <= box.width())
                    break;
            }
        }
        painter->setFont(font);
        painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        const QString shown = shrinks(index.column())
            ? text
            : QFontMetrics(font).elidedText(text, Qt::ElideRight, box.width());
        painter->drawText(box, index.data(Qt::TextAlignmentRole).toInt(), shown);
        painter->restore();
    }

    // A figure drawn cut gives its whole text as the tip of the pointer over it.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        // Shrinking columns are drawn without an ellipsis, so they need no tip. For the rest,
        // isCut() must use the same font size and padding as paint(), or tips would appear on
        // complete texts or be missing on cut ones.
        if (!shrinks(index.column()) && isCut(text, option)) {
            QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
            return true;
        }
        // Hides a tip left over from a neighbouring cell when the pointer moves to one whose text
        // is complete.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    static bool isCut(const QString &text, const QStyleOptionViewItem &option)
    {
        QFont font = option.font;
        font.setPixelSize(kFontSize);
        // The limit is the width of the box in paint(): a cell 80 wide cuts text wider than 70.
        return QFontMetrics(font).horizontalAdvance(text) > option.rect.width() - 2 * kPadding;
    }
};

} // namespace

TradePositionPage::TradePositionPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
{
    TradePositionLogic *logic = m_logic.get();
    TradePositionState &state = logic->state();

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setFixedHeight(44);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(12, 0, 12, 0);
    barLayout->setSpacing(16);
    const char *const filterKeys[3] = { "全部", "港股", "沪深" };
    // The loop index is both the position of the radio button and the list type sent to the logic,
    // so the order of the keys defines what 0, 1 and 2 select.
    for (int value = 0; value < 3; ++value) {
        auto *radio = new RadioListTileSuper(
            value, state.positionListType,
            [logic](int chosen) { logic->changePositionListType(chosen); }, tr_(filterKeys[value]),
            RadioListTileSuper::Options { .spacing = 6 }, bar);
        m_filters << radio;
        barLayout->addWidget(radio);
    }
    barLayout->addStretch(1);
    m_refresh = new QxIconButton(
        state.refreshBtn, [logic] { logic->refreshList(); }, bar);
    barLayout->addWidget(m_refresh);
    m_close = new RaisedButton("平仓", bar);
    m_closeAll = new RaisedButton("全部平仓", bar);
    for (RaisedButton *button : { m_close, m_closeAll }) {
        button->setFixedHeight(28);
        button->setCursor(Qt::PointingHandCursor);
        barLayout->addWidget(button);
    }
    connect(m_close, &QPushButton::clicked, this, [this] { m_logic->closePosition(this); });
    connect(m_closeAll, &QPushButton::clicked, this, [this] { m_logic->closeAllPosition(this); });
    root->addWidget(bar);

    m_model = new TradePositionTableModel(&state, this);
    m_table = new QTableView(this);
    kit::DragScroll::enable(m_table);
    auto *header = new PositionHeader([this](int column) { return sortImageOf(column); }, m_table);
    m_header = header;
    // The header has to be installed before the settings made through horizontalHeader() below,
    // which would otherwise be applied to the default header that this call replaces.
    m_table->setHorizontalHeader(header);
    m_table->setModel(m_model);
    // A view does not take ownership of its delegate, so the table is passed as parent to have it
    // deleted along with the table.
    m_table->setItemDelegate(new PositionDelegate(m_table));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(TradePositionLogic::kRowHeight);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the scroll bar count in pixels, which scrollTo() relies on: with rows 32 high, row 10
    // starts at 320. In per-item mode the same value would mean a row number.
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setShowGrid(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setFocusPolicy(Qt::StrongFocus);
    m_table->setWordWrap(false);
    m_table->installEventFilter(this);
    // The columns share the viewport's width, which changes without the table (a scroll bar).
    m_tableViewport = m_table->viewport();
    m_tableViewport->installEventFilter(this);
    root->addWidget(m_table, 1);

    connect(header, &QHeaderView::sectionClicked, this, &TradePositionPage::headerTapped);
    connect(m_table, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
        m_table->setFocus(Qt::MouseFocusReason);
        // The table row is used directly as an index into positionList, so the model must show the
        // list in its own order. The bounds check covers a press on a row that the list no longer
        // has.
        const auto &list = m_logic->state().positionList;
        if (index.row() >= 0 && index.row() < list.size())
            m_logic->onPositionClick(list.at(index.row()));
    });

    m_scroll = new QVariantAnimation(this);
    m_scroll->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_scroll, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_table->verticalScrollBar()->setValue(qRound(value.toDouble()));
    });
    connect(logic, &TradePositionLogic::scrollRequested, this, &TradePositionPage::scrollTo);
    connect(logic, &TradePositionLogic::focusRequested, this, [this] {
        // A page that is not showing leaves the keyboard focus where it is.
        if (isVisible())
            m_table->setFocus(Qt::OtherFocusReason);
    });

    logic->bind(TradePositionLogic::kListId, this, [this] {
        m_model->refresh();
        layoutColumns();
    });
    // The header asks for the sort images again at each paint, so a repaint is enough to show a
    // new sort state.
    logic->bind(TradePositionLogic::kSortId, this, [this] { m_header->viewport()->update(); });
    logic->bind(TradePositionLogic::kFilterId, this, [this] {
        for (RadioListTileSuper *radio : std::as_const(m_filters))
            radio->setGroupValue(m_logic->state().positionListType);
    });
    // Live figures and the highlight are announced by the main window's controller.
    if (MainLogic *main = logic->mainLogic())
        main->bind(QStringLiteral("trade_position_list"), this, [this] {
            m_model->refresh();
            layoutColumns();
        });

    // The array of keys is local to the constructor, so the callback holds its own copy. Only the
    // filter labels are set again by hand; header titles are translated while painting and follow
    // from the repaint in applyTheme().
    WidgetRefresh::attach(this, [this, filterKeys] {
        for (int i = 0; i < m_filters.size(); ++i)
            if (auto *label = qobject_cast<QLabel *>(m_filters.at(i)->titleView()))
                label->setText(tr_(filterKeys[i]));
        applyTheme();
    });
}

void TradePositionPage::applyTheme()
{
    TradeColorTool colors;
    const QxColorConfig palette;
    m_background = colors.bgColor();
    // The casts here and below are valid only because the constructor installs exactly these two
    // types; replacing the header or the delegate means changing them as well.
    auto *header = static_cast<PositionHeader *>(m_header);
    header->background = m_background;
    header->text = colors.leftTextColor();
    header->line = colors.bgLineColor();
    auto *delegate = static_cast<PositionDelegate *>(m_table->itemDelegate());
    delegate->background = m_background;
    delegate->selected = palette.color14;
    delegate->line = colors.bgLineColor();
    m_table->setStyleSheet(
        QStringLiteral("QTableView { background: %1; border: none; }").arg(m_background.name()));
    for (RaisedButton *button : { m_close, m_closeAll }) {
        button->setColors(palette.color14, QColor::fromRgba(TradeColorTool::kFocusBorder));
        button->setShape(4, 14);
    }
    // Cell text colours come from the model's foreground role and not from the delegate's fields,
    // so they need a refresh of their own.
    m_model->refreshColors();
    header->viewport()->update();
    update();
}

void TradePositionPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
}

int TradePositionPage::sideColumnNeed() const
{
    QFont font = m_table->font();
    font.setPixelSize(kFontSize);
    const QFontMetrics metrics(font);
    int widest = metrics.horizontalAdvance(tr_(kTradePositionTitles[kSideColumn]));
    // Null entries in the list are skipped. With an empty list the translated title alone decides
    // the width.
    for (const auto &position : m_logic->state().positionList)
        if (position)
            widest = std::max(widest, metrics.horizontalAdvance(position->openTypeStr));
    // The delegate draws inside the padding, so it must be added back, with 2 pixels to spare: a
    // text 26 wide asks for 26 + 10 + 2 = 38.
    return widest + 2 * kPadding + 2;
}

void TradePositionPage::layoutColumns()
{
    // The columns share the width by weight; the side ("多", a server's "Short") takes what its
    // widest text needs at the table's size first, so that it never shrinks to a smudge.
    const int width = m_table->viewport()->width();
    int total = 0;
    for (int w : TradePositionTableModel::kWeights)
        total += w;
    const int sideWeighted = width * TradePositionTableModel::kWeights[kSideColumn] / total;
    // The larger of share and need wins, but never more than a quarter of the viewport. At a width
    // of 400, a share of 30 and a need of 48 give 48, while a need of 130 is held to 100 and the
    // side text shrinks after all.
    const int side = std::min(std::max(sideWeighted, sideColumnNeed()), width / 4);
    const int rest = width - side;
    const int restTotal = total - TradePositionTableModel::kWeights[kSideColumn];
    int used = 0;
    for (int c = 0; c < TradePositionTableModel::kColumns; ++c) {
        int size = 0;
        // The shares are rounded down, so the last column takes the remainder and closes the gap
        // at the right edge: after two shares of 33 out of 100, it gets 34.
        if (c == TradePositionTableModel::kColumns - 1)
            size = width - used;
        else if (c == kSideColumn)
            size = side;
        else
            size = rest * TradePositionTableModel::kWeights[c] / restTotal;
        // Leaves sections that already have the right size alone. The floor of 1 keeps a section
        // from vanishing while the viewport has little or no width.
        if (m_table->horizontalHeader()->sectionSize(c) != std::max(size, 1))
            m_table->horizontalHeader()->resizeSection(c, std::max(size, 1));
        used += size;
    }
}

bool TradePositionPage::eventFilter(QObject *watched, QEvent *event)
{
    // The event type first and the viewport as it was installed: the viewport still sends events
    // while the table is being destroyed, when asking the table for it is a call on a
    // half-destroyed object.
    if (event->type() == QEvent::Resize && watched == m_tableViewport)
        layoutColumns();
    if (watched == m_table) {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            layoutColumns();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Returning true keeps the arrow keys from the table, whose own handling would move
            // its current cell and scroll in addition to the logic's row choice. Resize and show
            // events are passed on, as the table still needs them.
            if (key == Qt::Key_Up) {
                m_logic->keyBoardUp();
                return true;
            }
            if (key == Qt::Key_Down) {
                m_logic->keyBoardDown();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TradePositionPage::headerTapped(int column)
{
    // These cases and those in sortImageOf() must list the same columns; otherwise a header would
    // show an image without reacting to a tap, or sort without showing one. Taps on other columns
    // do nothing.
    switch (column) {
    case 1:
        m_logic->sortCode();
        break;
    case 6:
        m_logic->sortPrice();
        break;
    case 7:
        m_logic->sortHoldYk();
        break;
    case 8:
        m_logic->sortTodayYk();
        break;
    case 11:
        m_logic->sortTotalValue();
        break;
    case 12:
        m_logic->sortBaseTotalValue();
        break;
    default:
        break;
    }
}

int TradePositionPage::headerTitlePixels() const
{
    const auto *header = static_cast<const PositionHeader *>(m_header);
    return header->headerPixelSize(header->font());
}

QString TradePositionPage::headerTitle(int column) const
{
    const auto *header = static_cast<const PositionHeader *>(m_header);
    QFont font = header->font();
    // Applies the common size before splitting, because where a title breaks depends on the font
    // it is measured in.
    font.setPixelSize(headerTitlePixels());
    return PositionHeader::fittedTitle(column, font, header->titleRoom(column));
}

int TradePositionPage::headerTitleRoom(int column) const
{
    return static_cast<const PositionHeader *>(m_header)->titleRoom(column);
}

QString TradePositionPage::sortImageOf(int column) const
{
    switch (column) {
    case 1:
        return m_logic->getCodeSortImage();
    case 6:
        return m_logic->getPriceSortImage();
    case 7:
        return m_logic->getHoldYKSortImage();
    case 8:
        return m_logic->getTodayYKSortImage();
    case 11:
        return m_logic->getValueSortImage();
    case 12:
        return m_logic->getBaseValueSortImage();
    default:
        return {};
    }
}

void TradePositionPage::scrollTo(double offset, int ms)
{
    // Keeps the offset as requested, also for a jump without animation. The scroll bar limits its
    // own value to its range, so the two can differ near the end of the list.
    m_scrollTarget = offset;
    // Ends a scroll still in progress, which would otherwise go on overwriting the position set
    // below.
    m_scroll->stop();
    if (ms <= 0) {
        m_table->verticalScrollBar()->setValue(qRound(offset));
        return;
    }
    // Starts from where the bar is now, so a scroll interrupted halfway continues without a jump.
    // The cast matters: QVariantAnimation interpolates only between values of the same type, and
    // the end value is a double.
    m_scroll->setStartValue(double(m_table->verticalScrollBar()->value()));
    m_scroll->setEndValue(offset);
    m_scroll->setDuration(ms);
    m_scroll->start();
}
