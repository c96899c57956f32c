/*
 * Turns the rows of one query into a fixed table of labels. The constructor maps the translated
 * label back to a source text, which selects the layout; columns() and cellsOf() then describe the
 * same columns in the same order, and makeRow() pairs them by index for the header and the rows
 * alike. Everything is built once, from the copy of the rows taken at construction. Colours are
 * not set while building: makeRow() leaves them as properties on the labels, and applyTheme()
 * turns these into palettes. The static rules at the end decide text, sign and colour in the
 * shared layout, and compare untranslated source texts.
 */
#include "kit/drag_scroll.h"
#include "pages/mine/capital_flow/flow_list_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/mine/capital_flow/capital_flow_logic.h"
#include "utils/common/app_tool.h"
#include "utils/common/qx_utils.h"
#include "utils/translation/translate.h"
#include "widgets/thin_scroll_bar.h"
#include "widgets/widget_refresh.h"

namespace {

QString textOf(const std::optional<QString> &value) { return value.value_or(QString()); }

// The candidates are UTF-8 source literals, so each is decoded before an exact comparison. A
// translated text does not match, nor does an empty type.
bool isOneOf(const QString &type, std::initializer_list<const char *> types)
{
    for (const char *t : types) {
        if (type == QString::fromUtf8(t))
            return true;
    }
    return false;
}

// A cell that shows what fits of its text, ending in an ellipsis, and the whole text on hover.
class ElideLabel : public QLabel
{
public:
    ElideLabel(const QString &text, QWidget *parent)
        : QLabel(parent)
        , m_full(text)
    {
        setToolTip(text);
        setText(text);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // The cut is made from m_full and not from the text on show, so a cell that grows again
        // gets back the letters it lost.
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(m_full, Qt::ElideRight, qMax(0, width())));
    }
    // With no minimum width of its own, a long remark cannot force its column wider than its
    // share.
    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

private:
    QString m_full;
};

// A row of the grid: its borders in the palette's line colour (all four sides for the header,
// left, right and bottom for a row).
class GridRow : public QWidget
{
public:
    // The line colour is unset until applyTheme() calls setLineColor(), which also repaints the
    // row.
    GridRow(bool header, QWidget *parent)
        : QWidget(parent)
        , m_header(header)
    {
    }
    void setLineColor(const QColor &color)
    {
        m_line = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(m_line, 1));
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.drawLine(r.topRight(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        // Rows are stacked without spacing, so the bottom line of one serves as the top line of
        // the next. Only the header has nothing above it and must draw its own.
        if (m_header)
            p.drawLine(r.topLeft(), r.topRight());
    }

private:
    bool m_header;
    QColor m_line;
};

} // namespace

// The first record type whose translation equals the label wins. When none matches, for instance
// because the label was made in another language, m_type stays empty and the table uses the shared
// layout with its default rules.
FlowListPage::FlowListPage(const QList<FundDetailsInfo> &rows, const QString &label,
                           QWidget *parent)
    : QWidget(parent)
    , m_rows(rows)
{
    setObjectName(QStringLiteral("FlowListPage"));
    for (const QString &type : CapitalFlowLogic::recordTypes(1)) {
        if (tr_(type) == label) {
            m_type = type;
            break;
        }
    }
    // The layout must be settled before the views are built below, because columns() and cellsOf()
    // both switch on it.
    if (m_type == QStringLiteral("入金记录"))
        m_layout = Layout::Deposit;
    else if (m_type == QStringLiteral("换汇记录"))
        m_layout = Layout::Exchange;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(kMargin, 0, kMargin, kMargin);
    column->setSpacing(0);
    m_head = getHeadView();
    column->addWidget(m_head);
    column->addWidget(getListView(), 1);
    // Attached last, since applyTheme() uses m_scroll and the rows collected in m_gridRows.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

// The titles are source texts that getHeadView() translates; the weights are stretch factors, so
// only their proportion counts. The deposit weights add up to 18: of 360 pixels left for cells, a
// weight of 2 gets 40 and a weight of 3 gets 60. A column added, moved or removed here needs the
// same change in cellsOf().
QList<FlowListPage::Column> FlowListPage::columns() const
{
    switch (m_layout) {
    case Layout::Deposit:
        return { { "发起币种", 2 }, { "发起金额", 2 }, { "到账币种", 2 }, { "到账金额", 2 },
                 { "类型", 2 },     { "状态", 2 },     { "发起时间", 3 }, { "审核时间", 3 } };
    case Layout::Exchange:
        return { { "换出币种", 2 }, { "换汇换出", 2 }, { "换入币种", 2 }, { "换汇换入", 2 },
                 { "备注", 2 },     { "状态", 2 },     { "申请时间", 3 }, { "审核时间", 3 } };
    case Layout::Other:
        break;
    }
    return { { "币种2", 2 }, { "金额", 2 }, { "类型", 2 }, { "状态", 2 }, { "发起时间", 3 },
             { "备注", 4 } };
}

// Gives the cells in the order of columns() for the same layout. A missing field becomes an empty
// text, and an empty colour means the normal text colour.
QList<FlowListPage::Cell> FlowListPage::cellsOf(const FundDetailsInfo &row) const
{
    const QString status = textOf(row.statusStr);
    const Cell statusCell { status, getStatusColor(status) };
    switch (m_layout) {
    case Layout::Deposit:
        return { { textOf(row.currency), {} },
                 { fixedMoney(textOf(row.money)), {} },
                 { textOf(row.targetCurrency), {} },
                 { fixedMoney(textOf(row.targetMoney)), {} },
                 { textOf(row.typestr), {} },
                 statusCell,
                 { textOf(row.createDate), {} },
                 { textOf(row.checkdate), {} } };
    case Layout::Exchange: {
        // An exchange may have no incoming amount yet. It is kept blank here because fixedMoney()
        // counts an empty text as 0 and would show a figure.
        const QString target = textOf(row.targetMoney);
        // The remark is the one cell with the elide flag set, so it ends in an ellipsis and shows
        // its whole text on hover.
        return { { textOf(row.currency), {} },
                 { fixedMoney(textOf(row.money)), {} },
                 { textOf(row.targetCurrency), {} },
                 { target.isEmpty() ? QString() : fixedMoney(target), {} },
                 { textOf(row.mark), {}, true },
                 statusCell,
                 { textOf(row.createDate), {} },
                 { textOf(row.checkdate), {} } };
    }
    case Layout::Other:
        break;
    }
    // Here the type picks the source field as well. The type and status cells are the two that
    // ignore it.
    return { { getCurrency(row, m_type), {} },
             { getMoney(row, m_type), getMoneyColor(row, m_type) },
             { textOf(row.typestr), {} },
             statusCell,
             { getTime(row, m_type), {} },
             { getMark(row, m_type), {} } };
}

QWidget *FlowListPage::getHeadView()
{
    QList<Cell> cells;
    for (const Column &c : columns())
        cells.append({ tr_(c.title), {} });
    QWidget *head = makeRow(cells, true);
    head->setObjectName(QStringLiteral("flowListHead"));
    // Children are found in the order they were created, so the labels come out left to right, as
    // headerTexts() needs.
    m_headLabels = head->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    return head;
}

QWidget *FlowListPage::getListView()
{
    m_scroll = new QScrollArea(this);
    kit::DragScroll::enable(m_scroll);
    m_scroll->setObjectName(QStringLiteral("flowListRows"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(m_scroll);
    body->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const FundDetailsInfo &row : std::as_const(m_rows)) {
        QWidget *line = makeRow(cellsOf(row), false);
        QList<QLabel *> labels;
        // An ElideLabel is found as a QLabel too, so the list index equals the column index that
        // cell() takes.
        for (QLabel *label : line->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            labels.append(label);
        m_cells.append(labels);
        rows->addWidget(line);
    }
    // The stretch takes up spare height, which keeps a short list at the top.
    rows->addStretch(1);
    m_scroll->setWidget(body);
    m_scroll->viewport()->setAutoFillBackground(false);
    return m_scroll;
}

// Used for the header and for data rows, so both get the same margins, spacing and weights and
// their columns line up. The row is also recorded in m_gridRows for its line colour.
QWidget *FlowListPage::makeRow(const QList<Cell> &cells, bool header)
{
    auto *row = new GridRow(header, this);
    row->setFixedHeight(kRowHeight);
    m_gridRows.append(row);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 0, 1, 1);
    layout->setSpacing(4);
    const QList<Column> cols = columns();
    // Stops at the shorter of the two lists, so a mismatch between cells and columns drops the
    // surplus and does not read past the end.
    for (int i = 0; i < cells.size() && i < cols.size(); ++i) {
        const Cell &cell = cells.at(i);
        QLabel *label = cell.elide ? new ElideLabel(cell.text, row) : new QLabel(cell.text, row);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // These two properties are all that applyTheme() knows about a label. An invalid colour is
        // stored as it is and means that the theme decides.
        label->setProperty("header", header);
        label->setProperty("cellColor", cell.color);
        if (!cell.elide)
            label->setMinimumWidth(0);
        // The label's own text width is ignored, leaving the weight alone to set the column width.
        // Otherwise rows with longer texts would have other widths than the header.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(label, cols.at(i).weight);
    }
    return row;
}

QStringList FlowListPage::headerTexts() const
{
    QStringList texts;
    for (const QLabel *label : m_headLabels)
        texts.append(label->text());
    return texts;
}

// An unknown row or column gives a null pointer, because value() falls back to an empty list and
// then to null.
QLabel *FlowListPage::cell(int row, int column) const
{
    return m_cells.value(row).value(column);
}

void FlowListPage::applyTheme()
{
    const QxColorConfig colors;
    ThinScrollBar::style(m_scroll->verticalScrollBar(), colors.color38);
    // The cast holds because makeRow() is the only place that fills m_gridRows, and it adds
    // nothing but GridRow objects.
    for (QWidget *row : std::as_const(m_gridRows))
        static_cast<GridRow *>(row)->setLineColor(colors.color38);
    // The search is recursive, so it reaches the header and the cells inside the scroll area. A
    // cell's own colour, such as that of a status, wins over the theme colour and so survives a
    // theme change.
    for (QLabel *label : findChildren<QLabel *>()) {
        const QColor own = label->property("cellColor").value<QColor>();
        QColor color = label->property("header").toBool() ? colors.color37 : colors.color39;
        if (own.isValid())
            color = own;
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, color);
        label->setPalette(pal);
    }
}

// --- cell rules ----------------------------------------------------------------------------

QString FlowListPage::fixedMoney(const QString &text)
{
    // A text the formatter cannot handle gives an empty cell.
    return AppTool::tryFormatMoney(text, 2).value_or(QString());
}

QString FlowListPage::roundedMoney(const QString &text)
{
    const QString rounded = QxUtils::stringByValueString(text);
    if (rounded.isEmpty())
        return QString();
    return AppTool::formatMoney(rounded);
}

// For these four types the currency is read from the target side of the record, matching the
// target amount that getMoney() reads for them.
QString FlowListPage::getCurrency(const FundDetailsInfo &row, const QString &type)
{
    if (isOneOf(type, { "红利税费记录", "结息记录", "期权费记录", "期权收益记录" }))
        return textOf(row.targetCurrency);
    return textOf(row.currency);
}

// The checks run in a fixed order: option types, missing amount, unreadable amount, then the sign.
// A missing amount shows "--" while one that is not a number shows nothing. As an example,
// "1234.5" becomes "1,234.50", with "-" in front for a transfer whose direction is 2, or "+" for a
// positive profit and loss record.
QString FlowListPage::getMoney(const FundDetailsInfo &row, const QString &type)
{
    // The option types have a format of their own and return here, so neither "--" nor a sign rule
    // applies to them.
    if (isOneOf(type, { "期权费记录", "期权收益记录" }))
        return AppTool::getOptionStr(textOf(row.targetMoney)).value_or(QString());
    const bool target = isOneOf(type, { "红利税费记录", "结息记录" });
    const QString text = textOf(target ? row.targetMoney : row.money);
    if (text.isEmpty())
        return QStringLiteral("--");
    const QString rounded = roundedMoney(text);
    if (rounded.isEmpty())
        return QString(); // not a number
    if (isOneOf(type, { "资金划转记录", "机构内转记录" }) && row.direction == 2)
        return QStringLiteral("-") + rounded;
    if (type == QStringLiteral("盈亏记录") && AppTool::parseNumber(text).value_or(0) > 0)
        return QStringLiteral("+") + rounded;
    return rounded;
}

// In profit and loss records a gain is red and a loss green; zero and unreadable amounts keep the
// normal colour. Dividend and interest records are red whenever the target amount is a number,
// whatever its sign.
QColor FlowListPage::getMoneyColor(const FundDetailsInfo &row, const QString &type)
{
    if (type == QStringLiteral("盈亏记录")) {
        const double value = AppTool::parseNumber(textOf(row.money)).value_or(0);
        if (value > 0)
            return QColor(kRed);
        if (value < 0)
            return QColor(kGreen);
        return {};
    }
    if (isOneOf(type, { "红利税费记录", "结息记录" })
        && AppTool::parseNumber(textOf(row.targetMoney)).has_value())
        return QColor(kRed);
    return {};
}

QString FlowListPage::getTime(const FundDetailsInfo &row, const QString &type)
{
    if (isOneOf(type, { "手续费记录", "盈亏记录" }))
        return textOf(row.tradeTime);
    return textOf(row.createDate);
}

// The remark has no single source field: depending on the type it repeats the type text, joins
// stock name and code, names both accounts of a transfer, or shows the record's own mark. Types
// not listed get an empty cell.
QString FlowListPage::getMark(const FundDetailsInfo &row, const QString &type)
{
    if (isOneOf(type, { "提现记录", "红利税费记录" }))
        return textOf(row.typestr);
    if (isOneOf(type, { "手续费记录", "盈亏记录" }))
        return textOf(row.stockName) + textOf(row.stockCode);
    if (isOneOf(type, { "资金划转记录", "机构内转记录" }))
        return QStringLiteral("转出账户：") + textOf(row.sourceAccount)
            + QStringLiteral("，转入账户：") + textOf(row.targetAccount);
    if (isOneOf(type, { "结息记录", "期权费记录", "期权收益记录" }))
        return textOf(row.mark);
    return QString();
}

// Compares the status as received, before any translation. A status not listed here keeps the
// normal colour.
QColor FlowListPage::getStatusColor(const QString &status)
{
    if (status == QStringLiteral("入账中"))
        return QColor(kBlue);
    if (status == QStringLiteral("失败") || status == QStringLiteral("拒绝"))
        return QColor(kRed);
    if (isOneOf(status, { "处理中", "待审核", "登记", "审核中" }))
        return QColor(kGold);
    return {};
}
