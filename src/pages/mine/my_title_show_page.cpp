/*
 * Shows the asset figures of two currencies side by side, each as a grid of captions over values.
 * kCells places the figures and gives each a kind number, which selects the field in
 * textShowPrice() and indexes the stored value labels. The constructor builds both columns, and
 * setAssets() later runs each kind through showFigure(), which touches a label only where text or
 * colour changed. Captions and tooltips are translated once, while building, so another language
 * needs a new table.
 */
#include "pages/mine/my_title_show_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <cmath>

#include "common/color/qx_color_config.h"
#include "services/bean/unit_asset_info.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"

namespace {

struct Tip
{
    const char *label;
    const char *formula;
};

// The label of every figure with its formula; the net deposit's formula is shown as it
// stands in both languages.
const Tip kTips[] = {
    { "当前本金", "等同净资产" },
    { "可用本金", "当前本金-维持保证金" },
    { "融资风险率", "维持保证金/当前本金" },
    { "持仓市值", "所有持仓股票的港币市值之和" },
    { "科/创业板市值", "创业板与科创板的港币市值之和" },
    { "维持保证金",
      "所有股票的维持保证金之和，一只股票的维持保证金=该股票市值 * 该股票保证金比例" },
    { "总盈亏", "当前本金-净入金+提现冻结" },
    { "持仓盈亏", "最新价*持仓股数*当日客户卖出汇率-持仓成本*持仓股数*开仓日客户买入汇率" },
    { "今日盈亏", "指以当前股价和当日参考汇率计算的今日港币盈亏" },
    { "净入金", "总入金-总出金" },
    { "净转入", "机构内转净转入+换汇净换入" },
};

QString money(double value) { return AppTool::formatMoney(value, 2); }

// Zero gets neither sign nor colour. A gain has its plus added here, whereas a loss is passed on
// as it is, without a sign of its own being added.
MyTitleShowPage::Figure signedFigure(double value)
{
    if (value == 0)
        return { QStringLiteral("0.00"), MyTitleShowPage::Style::Plain };
    if (value > 0)
        return { QStringLiteral("+") + money(value), MyTitleShowPage::Style::Rise };
    return { money(value), MyTitleShowPage::Style::Fall };
}

// Gives, for example, "value_1_7" for kind 7 in the second column. captionLabel() finds its label
// by the same scheme, so both sides have to use this function.
QString nameOf(int column, int kind, const char *what)
{
    return QStringLiteral("%1_%2_%3").arg(QLatin1String(what)).arg(column).arg(kind);
}

} // namespace

// The number is the kind, not the position: the last row shows kind 4 before kind 3. It must match
// the case in textShowPrice() that reads the field for this caption. The entry with -1 is a blank
// cell that completes the row.
const MyTitleShowPage::Cell MyTitleShowPage::kCells[4][3] = {
    { { "当前本金", 0 }, { "可用本金", 1 }, { "融资风险率", 2 } },
    { { "持仓市值", 5 }, { "科/创业板市值", 6 }, { "维持保证金", 7 } },
    { { "总盈亏", 8 }, { "持仓盈亏", 9 }, { "今日盈亏", 10 } },
    { { "净入金", 4 }, { "净转入", 3 }, { "", -1 } },
};

// The order of the tests matters. With no level the rate is undefined; after that a principal of
// zero or less gives the infinity sign even if wccash is 0, and only with a positive principal
// does a zero wccash give dashes.
QString MyTitleShowPage::riskRateText(const UnitAssetInfo &a)
{
    if (a.levelnum == 0)
        return QStringLiteral("--");
    if (a.currentCash <= 0)
        return QStringLiteral("∞");
    if (a.wccash == 0)
        return QStringLiteral("--");
    // Residue within 0.00000001 of zero on either side, such as -0.000000005, is shown as a plain
    // zero.
    if (a.riskRate > -0.00000001 && a.riskRate < 0.00000001)
        return QStringLiteral("0.00%");
    // The rate is a fraction: 0.25 is multiplied to 25 and shown as a percentage.
    return AppTool::twoDecimalPoint(a.riskRate * 100) + QLatin1Char('%');
}

// Turns one field into text and style without touching any widget. A null asset gives dashes for
// each kind, and an unknown kind gives an empty text.
MyTitleShowPage::Figure MyTitleShowPage::textShowPrice(const UnitAssetInfo *a, int kind)
{
    if (!a)
        return { QStringLiteral("--"), Style::Plain };
    switch (kind) {
    case 0:
        return { money(a->currentCash), Style::Gold };
    case 1:
        return { money(a->fycash), Style::Plain };
    case 2:
        return { riskRateText(*a), Style::Plain };
    case 3:
        return { money(a->totalTransfercash), Style::Plain };
    case 4:
        return { money(a->netIncome), Style::Plain };
    case 5:
        return { money(a->totalValue), Style::Plain };
    case 6:
        return { money(a->totalValuecy), Style::Plain };
    case 7:
        // Shows wccash less wtbzj, so 1000 and 200 give 800; at level 0 the figure is replaced by
        // dashes.
        return { a->levelnum == 0 ? QStringLiteral("--") : money(a->wccash - a->wtbzj),
                 Style::Plain };
    case 8:
        return signedFigure(a->totalyk);
    case 9:
        return signedFigure(a->holdyk);
    case 10:
        return signedFigure(a->todayyk);
    default:
        return {};
    }
}

// Compares translated captions, so the label must be passed as shown in the current language. The
// first match wins, and a caption without an entry gets an empty tooltip.
QString MyTitleShowPage::tooltipFor(const QString &label)
{
    for (const Tip &tip : kTips) {
        if (tr_(tip.label) == label)
            return tr_(tip.formula);
    }
    return QString();
}

QColor MyTitleShowPage::colorOf(Style style)
{
    const QxColorConfig colors;
    switch (style) {
    case Style::Gold:
        return colors.color43;
    case Style::Rise:
        return QColor::fromRgba(kRise);
    case Style::Fall:
        return QColor::fromRgba(kFall);
    case Style::Plain:
        // Leaves the switch for the common return below, which also gives any value outside the
        // enumeration the plain colour.
        break;
    }
    return colors.color39;
}

MyTitleShowPage::MyTitleShowPage(const UnitAssetInfo *hkd, const UnitAssetInfo *cnh,
                                 QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MyTitleShowPage"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The gap of one pixel is where paintEvent() draws the dividing line; equal stretches keep it
    // in the middle.
    row->setSpacing(1);
    row->addWidget(buildColumn(0, tr_("HKD币种"), hkd), 1);
    row->addWidget(buildColumn(1, tr_("CNH币种"), cnh), 1);
}

QWidget *MyTitleShowPage::buildColumn(int column, const QString &heading,
                                      const UnitAssetInfo *asset)
{
    const QxColorConfig colors;
    auto *box = new QWidget(this);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(20, 10, 20, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    auto *title = new QLabel(heading, box);
    title->setObjectName(QStringLiteral("heading_%1").arg(column));
    title->setStyleSheet(QStringLiteral("color:%1;font-size:14px;font-weight:bold;")
                             .arg(colors.color39.name(QColor::HexArgb)));
    grid->addWidget(title, 0, 0, 1, 3);
    // Each row of cells is two grid rows, captions over values: a caption that takes two lines
    // rises, and the values of a row stay on one line.
    for (int r = 0; r < 4; ++r) {
        // Grid row 0 holds the heading, so cell row 0 uses grid rows 1 and 2, and cell row 3 uses
        // 7 and 8.
        const int captionRow = 1 + 2 * r;
        grid->setRowStretch(captionRow, 1);
        grid->setRowStretch(captionRow + 1, 1);
        for (int c = 0; c < 3; ++c) {
            const Cell &cell = kCells[r][c];
            auto *label = new QLabel(box);
            auto *value = new QLabel(box);
            label->setTextFormat(Qt::PlainText);
            value->setTextFormat(Qt::PlainText);
            // A long English caption takes a second line where the panel is narrow: the six
            // cells of a row then fit beside each other at the smallest window.
            label->setWordWrap(true);
            value->setContentsMargins(0, 4, 0, 0);
            // The blank cell keeps its two empty labels in the grid but gets no name and no entry
            // in m_values, so later updates pass it by.
            if (cell.kind >= 0) {
                label->setObjectName(nameOf(column, cell.kind, "label"));
                value->setObjectName(nameOf(column, cell.kind, "value"));
                label->setText(tr_(cell.label));
                label->setToolTip(tooltipFor(label->text()));
                // Has to be stored before showFigure(), which fetches the label from this array.
                m_values[column][cell.kind] = value;
                showFigure(column, cell.kind, asset);
            }
            label->setStyleSheet(QStringLiteral("color:%1;font-size:14px;")
                                     .arg(colors.color39.name(QColor::HexArgb)));
            grid->addWidget(label, captionRow, c, Qt::AlignBottom);
            grid->addWidget(value, captionRow + 1, c, Qt::AlignTop);
            grid->setColumnStretch(c, 1);
        }
    }
    return box;
}

// Visits each kind in both columns, whichever cell it sits in. Either pointer may be null and then
// puts dashes in its column.
void MyTitleShowPage::setAssets(const UnitAssetInfo *hkd, const UnitAssetInfo *cnh)
{
    for (int kind = 0; kind < kKinds; ++kind) {
        showFigure(0, kind, hkd);
        showFigure(1, kind, cnh);
    }
}

void MyTitleShowPage::showFigure(int column, int kind, const UnitAssetInfo *asset)
{
    QLabel *value = m_values[column][kind];
    // A kind that no cell displays has no label to fill.
    if (!value)
        return;
    const Figure figure = textShowPrice(asset, kind);
    if (value->text() != figure.text)
        value->setText(figure.text);
    // A style sheet is parsed and the label re-polished on every change: set it only when
    // the colour changes.
    const QColor color = colorOf(figure.style);
    if (m_valueColors[column][kind] != color) {
        m_valueColors[column][kind] = color;
        value->setStyleSheet(
            QStringLiteral("color:%1;font-size:16px;").arg(color.name(QColor::HexArgb)));
    }
}

// Indexes outside the array give null instead of reading past it.
QLabel *MyTitleShowPage::valueLabel(int column, int kind) const
{
    return column >= 0 && column < 2 && kind >= 0 && kind < kKinds ? m_values[column][kind]
                                                                   : nullptr;
}

// Needs no range check: a name that was never assigned is simply not found, and the result is
// null.
QLabel *MyTitleShowPage::captionLabel(int column, int kind) const
{
    return findChild<QLabel *>(nameOf(column, kind, "label"));
}

void MyTitleShowPage::paintEvent(QPaintEvent *)
{
    // The vertical line between the two columns.
    QPainter painter(this);
    painter.setPen(QxColorConfig().color10);
    // At a width of 801 each column gets 400 pixels and the line falls on x = 400, the free pixel
    // between them. Its ends keep the same distance of 10 from the edges as the grids do.
    const int x = width() / 2;
    painter.drawLine(x, 10, x, height() - 10);
}
