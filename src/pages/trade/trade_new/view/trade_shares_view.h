#pragma once
// The five-level order book beside an order form: asks from level 5 down to level 1, a
// divider, bids from level 1 to level 5, a divider and the limit-up and limit-down prices.
// A tap on a level with a price hands that price to the form.

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

struct StockInfo;
class QGridLayout;
class QLabel;

struct TradeSharesViewArgs
{
    QList<qint64> bidQtys;
    QList<double> bidPrices;
    QList<qint64> askQtys;
    QList<double> askPrices;
    std::shared_ptr<StockInfo> stockInfo; // none before an instrument is chosen
    std::function<void(const QString &)> priceBlock;
    double preClosingPrice = 0;
    int digitInt = 2;
};

class TradeSharesView : public QWidget
{
    Q_OBJECT
public:
    using Args = TradeSharesViewArgs;
    static constexpr int kRowHeight = 26;

    explicit TradeSharesView(Args args, QWidget *parent = nullptr);

    // The row of ask (`sell`) or bid level 1..5: a widget named "ask3", "bid1", ... with the
    // labels "label", "price" and "quantity".
    QWidget *levelRow(bool sell, int level) const;
    QLabel *limitUp() const { return m_limitUp; }
    QLabel *limitDown() const { return m_limitDown; }

    // The price a tap on the level hands over, or nothing for a level without a price.
    std::optional<QString> tapPrice(bool sell, int level) const;

    // Limit-row text: "--" without instrument or for 0, else the price with `digits` decimals.
    static QString limitText(const std::shared_ptr<StockInfo> &stock, double price, int digits);

private:
    QWidget *buildRow(bool sell, int level);
    void applyTheme();
    void placeLimits();

    Args m_args;
    QList<QWidget *> m_asks; // level 1 first
    QList<QWidget *> m_bids;
    QList<QWidget *> m_dividers;
    QWidget *m_limits = nullptr;
    QGridLayout *m_limitGrid = nullptr;
    QLabel *m_limitUpLabel = nullptr;
    QLabel *m_limitDownLabel = nullptr;
    QLabel *m_limitUp = nullptr;
    QLabel *m_limitDown = nullptr;
};
