#pragma once
// The handicap figures of the stock page: two columns of label and value rows (price, average,
// previous close, high, turnover … and change, open, low, amplitude, volume, float).

#include <QColor>
#include <QWidget>
#include <memory>

#include "services/bean/stock_info.h"

class QGridLayout;
class QLabel;

class QxStockHandicapView : public QWidget
{
    Q_OBJECT
public:
    explicit QxStockHandicapView(int width = 320, QWidget *parent = nullptr);

    // The instrument shown (may be none) and the price decimals.
    void build(const std::shared_ptr<StockInfo> &stock, int decimals);

    // Rise colour: red above 0, green below, the neutral text colour at 0 or with no instrument.
    static QColor getColor(const StockInfo *stock);
    // The value label of a row, by its untranslated label.
    QLabel *valueOf(const QString &label) const;

private:
    void buildItem(QGridLayout *grid, int row, int column, const char *label,
                   const QString &caption, bool twoLines);
    void setItem(const char *label, const QString &value, const QColor &color);

    QHash<QString, QLabel *> m_values;
};
