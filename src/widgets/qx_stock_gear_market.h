#pragma once
// The five-level order book of one instrument: asks from level 5 down to level 1 above bids
// from level 1 down to level 5, each level with its price, coloured against the previous
// close, and its quantity. It shows only what its host passes.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

class QxStockGearMarket : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 270;
    static constexpr int kLevels = 5;
    static constexpr double kRowHeight = 24; // 2.5 px space above and below a 19 px line
    static constexpr double kGap = 5;

    explicit QxStockGearMarket(QWidget *parent = nullptr);

    // The book to show: quantities and prices level 1 first, the previous close and the price
    // decimals.
    void setBook(const QList<qint64> &bidQtys, const QList<double> &bidPrices, double preClose,
                 int decimals, const QList<qint64> &askQtys, const QList<double> &askPrices);

    // What the book shows.
    const QList<double> &bidPrices() const { return m_bidPrices; }
    const QList<double> &askPrices() const { return m_askPrices; }
    double preClose() const { return m_preClose; }
    int decimals() const { return m_decimals; }

    // The row of ask (`sell`) or bid level `level` (1..5) inside the widget.
    static QRectF rowRect(bool sell, int level);
    // "--" for a level the list lacks, that is 0 or unknown (quote_bounds.h: past the bounds
    // or negative), else the price with `decimals` decimals.
    static QString priceText(const QList<double> &prices, int level, int decimals);
    // "--" for a level the list lacks, that is 0 or an unknown count (negative or past the
    // bounds), else the abbreviated quantity.
    static QString quantityText(const QList<qint64> &quantities, int level);
    // Red above the previous close, green below, the neutral colour at it.
    static QColor getColor(double price, double preClose, int decimals);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintRow(class QPainter &painter, bool sell, int level);

    QList<qint64> m_bidQtys;
    QList<double> m_bidPrices;
    double m_preClose = 0;
    int m_decimals = 2;
    QList<qint64> m_askQtys;
    QList<double> m_askPrices;
};
