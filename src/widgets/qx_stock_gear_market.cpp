/*
 * Paints a fixed-size order book from the lists last given to setBook. rowRect is the single
 * source of the layout: the rows and the divider between the two sides are placed through it.
 * priceText and quantityText turn list values into labels and absorb short lists and unusable
 * values, so setBook stores what it gets without checking. paintEvent sets the shared font and
 * draws the lines, then leaves each level to paintRow.
 */
#include "widgets/qx_stock_gear_market.h"

#include <QPainter>

#include "common/color/qx_color_config.h"
#include "services/bean/quote_bounds.h"
#include "utils/common/app_tool.h"
#include "utils/common/price_compare.h"
#include "utils/common/qx_utils.h"
#include "utils/translation/translate.h"

namespace {

const QColor kRise = QColor(QRgb(0xFFFB5B51));
const QColor kFall = QColor(QRgb(0xFF27BB81));

// Height of the two blocks with the divider between them.
constexpr double kBlockHeight = QxStockGearMarket::kLevels * QxStockGearMarket::kRowHeight * 2
    + QxStockGearMarket::kGap * 2 + 1;
// The line along the top edge; rowRect centres the blocks in the height left below it.
constexpr double kTopLine = 1;

} // namespace

QxStockGearMarket::QxStockGearMarket(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QxStockGearMarket"));
    setFixedSize(kWidth, kHeight);
}

void QxStockGearMarket::setBook(const QList<qint64> &bidQtys, const QList<double> &bidPrices,
                                double preClose, int decimals, const QList<qint64> &askQtys,
                                const QList<double> &askPrices)
{
    m_bidQtys = bidQtys;
    m_bidPrices = bidPrices;
    m_preClose = preClose;
    m_decimals = decimals;
    m_askQtys = askQtys;
    m_askPrices = askPrices;
    update();
}

QRectF QxStockGearMarket::rowRect(bool sell, int level)
{
    // The blocks take 5 × 24 × 2 + 5 × 2 + 1 = 251, so top is 1 + (270 - 1 - 251) / 2 = 10. Asks
    // run upwards from level 1 at y = 106 to level 5 at 10; bids run downwards from level 1 at 141
    // to level 5 at 237.
    const double top = kTopLine + (kHeight - kTopLine - kBlockHeight) / 2;
    const double y = sell ? top + (kLevels - level) * kRowHeight
                          : top + kLevels * kRowHeight + 2 * kGap + 1 + (level - 1) * kRowHeight;
    return QRectF(0, y, kWidth, kRowHeight);
}

QString QxStockGearMarket::priceText(const QList<double> &prices, int level, int decimals)
{
    const int i = level - 1;
    // The index is checked before at() reads the list, so level 0, level 6 or an empty list gives
    // the dashes.
    if (i < 0 || i >= prices.size() || prices.at(i) == 0 || !quote_bounds::isPrice(prices.at(i)))
        return QStringLiteral("--");
    return AppTool::toFixed(prices.at(i), decimals);
}

QString QxStockGearMarket::quantityText(const QList<qint64> &quantities, int level)
{
    const int i = level - 1;
    if (i < 0 || i >= quantities.size() || quantities.at(i) == 0
        || !quote_bounds::isCount(quantities.at(i)))
        return QStringLiteral("--");
    return QxUtils::bigNumChangeNoZero(double(quantities.at(i)));
}

// The comparison is given the number of decimals along with the prices. Results other than 1 and
// -1 take the neutral colour.
QColor QxStockGearMarket::getColor(double price, double preClose, int decimals)
{
    switch (PriceCompare::compare(price, preClose, decimals)) {
    case 1:
        return kRise;
    case -1:
        return kFall;
    default:
        return QxColorConfig().color39;
    }
}

void QxStockGearMarket::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Shape antialiasing is off to keep the one-pixel lines sharp; text keeps its own smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QxColorConfig colors;
    painter.fillRect(QRectF(0, 0, kWidth, kTopLine), colors.color38);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    for (int level = kLevels; level >= 1; --level)
        paintRow(painter, true, level);
    // The lowest ask row ends at 130, so the divider lies at 135, with the same gap of 5 before
    // the bids begin at 141.
    const double divider = rowRect(true, 1).bottom() + kGap;
    painter.fillRect(QRectF(0, divider, kWidth, 1), colors.color38);
    for (int level = 1; level <= kLevels; ++level)
        paintRow(painter, false, level);
}

void QxStockGearMarket::paintRow(QPainter &painter, bool sell, int level)
{
    const QxColorConfig colors;
    // Leaves 296 × 19 of the 320 × 24 row, so a unit is about 42.3 and the columns are about 84.6,
    // 126.9 and 84.6 wide.
    const QRectF row = rowRect(sell, level).adjusted(12, 2.5, -12, -2.5);
    // Columns of 2 : 3 : 2.
    const double unit = row.width() / 7;
    const QRectF label(row.left(), row.top(), unit * 2, row.height());
    const QRectF price(label.right(), row.top(), unit * 3, row.height());
    const QRectF quantity(price.right(), row.top(), unit * 2, row.height());

    painter.setPen(colors.color37);
    painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                     tr_(sell ? "卖" : "买") + QString::number(level));

    const QList<double> &prices = sell ? m_askPrices : m_bidPrices;
    const QString priceLabel = priceText(prices, level, m_decimals);
    // The dashes double as the sign that the level has no usable price. Only when they are absent
    // is prices.at(level - 1) read below, since priceText has then confirmed that the index
    // exists.
    const bool none = priceLabel == QLatin1String("--");
    painter.setPen(none ? colors.color39 : getColor(prices.at(level - 1), m_preClose, m_decimals));
    painter.drawText(price, Qt::AlignCenter, priceLabel);

    painter.setPen(colors.color39);
    // The quantity is judged apart from the price, so one of them can show dashes while the other
    // shows a value.
    painter.drawText(quantity, Qt::AlignRight | Qt::AlignVCenter,
                     quantityText(sell ? m_askQtys : m_bidQtys, level));
}
