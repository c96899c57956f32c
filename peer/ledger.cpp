/*
 * Carries the peer's trades through an account: orders reserve margin or shares, fills and
 * close-outs change positions, and each deal produces capital-flow rows and moves the HKD
 * principal. A working order enters through holdWorking; when a quote meets its price, fillMet
 * releases the hold, settles the fill and updates the order's row. Settling records the position's
 * day, its fees and the realised profit. Two things must move together: an account's holds and the
 * count per instrument in pendingByCode, which matchPending uses to skip instruments without
 * waiting orders.
 */
#include "ledger.h"

#include "cents.h"
#include "money_books.h"
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "kit/clock.h"
#include "state_a.h"
#include "trading_day.h"

namespace peer {

namespace {

// Lets a limit equal to the quote count as met despite floating-point error.
constexpr double kLedgerEpsilon = 1e-9;

// Returns the first row of the instrument, or -1. With longOnly, rows whose openType is not 1 are
// passed over, so a short cannot be taken for shares to sell.
int indexOfHeld(const QJsonArray &positions, qint64 stockId, bool longOnly)
{
    for (int i = 0; i < positions.size(); ++i) {
        const QJsonObject row = positions.at(i).toObject();
        if (row.value("stockId").toInteger() == stockId
            && (!longOnly || row.value("openType").toInt() == 1))
            return i;
    }
    return -1;
}

// Adds each amount to its figure of the account's HKD record.
void addToHkd(PeerAccount &account, std::initializer_list<std::pair<const char *, double>> changes)
{
    addToRecord(account, QStringLiteral("HKD"), changes);
}

// A deal's rows join the capital flow, and the records move by them (money_books.h): its
// realised profit less its fee, each to the cent, joins the principal.
void bookDeal(PeerAccount &account, const QJsonObject &deal, qint64 dealNo, double realised)
{
    // Rows are put in front one by one, so the newest come first and the profit row ends up above
    // the fee row of its deal.
    for (const QJsonValue &flow : dealFlowRows(deal, dealNo, realised)) {
        account.cashFlows.prepend(flow);
        bookFlow(account, flow.toObject(), false);
    }
    // Takes the rounded amounts, as the flow rows show them, so this total agrees with the sum of
    // the rows.
    account.realised += cents(realised) - dealFeeBooked(deal);
}

// What taking a quantity off a position did: the quantity, its realised profit in HKD, the key
// of the position's day, and whether the position is gone.
struct Reduced
{
    // The quantity really taken, which may be less than was asked for.
    qint64 qty = 0;
    double realised = 0;
    // Kept here because the caller still books fees to the day after the row may have gone.
    QString dayKey;
    bool gone = false;
};

// Takes up to `qty` off the position at `index` at `price`: a long is sold (its proceeds at the
// selling rate count in its day's sales), a short bought back (what it costs at the buying rate
// counts in its day's buys); either gives up its share of the cost, the rest is realised. A
// position taken off in full leaves the positions with its day kept as the account's; one that
// stays is valued at `last`.
Reduced reducePosition(const StateA &a, PeerAccount &account, qsizetype index, qint64 qty,
                       double price, double last)
{
    QJsonObject row = account.positions.at(index).toObject();
    const bool isLong = row.value("openType").toInt() == 1;
    const int type = row.value("type").toInt();
    const qint64 held = row.value("holdCount").toInteger();
    Reduced r;
    // Asking for 500 of 300 held takes 300; a negative quantity or holding takes 0.
    r.qty = std::clamp<qint64>(qty, 0, std::max<qint64>(0, held));
    const double cost = row.value("hkdTotalValue").toDouble();
    // The cost leaves in proportion: 100 of 300 shares that cost 9000 take 3000 with them. The
    // test avoids a division by zero for an empty position.
    const double share = held > 0 ? cost * double(r.qty) / double(held) : 0;
    // The second argument means buying, so closing a short uses the buying rate.
    const double rate = StateB::demoRate(type, !isLong);
    // With a share of 3000 and 100 sold at 40 and rate 1, a long realises 1000; a short bought
    // back on the same figures loses 1000.
    r.realised
        = isLong ? price * double(r.qty) * rate - share : share - price * double(r.qty) * rate;
    r.dayKey = positionDayKey(row);
    const QString innerCode = row.value("innerCode").toString();
    // Creates the day's entry if there is none; the check below then stamps it with the trading
    // day, and an existing date is kept.
    PositionDay &day = account.positionDays[r.dayKey];
    if (!day.day.isValid())
        day.day = tradingDayOf(a, innerCode);
    day.innerCode = innerCode;
    // Day figures are in the market's own currency, without the HKD rate.
    if (isLong)
        day.soldValue += price * double(r.qty);
    else
        row.insert("todaybuyvalue", row.value("todaybuyvalue").toDouble() + price * double(r.qty));
    const qint64 left = held - r.qty;
    const qint64 available = row.value("availableCount").toInteger();
    row.insert("holdCount", left);
    row.insert("num", left);
    // The available count may carry a minus sign. It moves towards zero from either side and stops
    // there: 300 less 100 gives 200, and -300 gives -200.
    row.insert("availableCount",
               available >= 0 ? std::max<qint64>(0, available - r.qty)
                              : std::min<qint64>(0, available + r.qty));
    row.insert("hkdTotalValue", cost - share);
    // Must come after holdCount is written, since the value and the open profit are computed from
    // it.
    valueAt(row, last);
    if (left <= 0) {
        // The final row is saved before removal. Removing it shifts the rows behind, so indexes
        // the caller holds past this one no longer fit.
        day.closed = row;
        account.positions.removeAt(index);
        r.gone = true;
    } else {
        account.positions.replace(index, row);
    }
    return r;
}

} // namespace

double dealFee(int type, double amount)
{
    // The least fee of a deal, in the market's currency.
    const double least = type == 2 ? 3.0 : 20.0;
    // A thousandth of the amount with a floor: 1000 of type 2 would cost 1.00 and is charged 3,
    // while 50000 of type 1 costs 50.
    return std::max(least, cents(amount * 0.001));
}

double dealFeeHkd(int type, bool buy, double fee) { return fee * StateB::demoRate(type, buy); }

double dealFeeBooked(const QJsonObject &deal)
{
    const QString currency = deal.value("currency").toString();
    // A deal row holds no instrument type, so it is worked back from the currency, the reverse of
    // currencyOfType. Other currencies count as type 1.
    const int type
        = currency == QLatin1String("USD") ? 2 : (currency == QLatin1String("CNH") ? 3 : 1);
    return cents(
        dealFeeHkd(type, deal.value("tradeFlag").toInt() == 1, deal.value("sxf").toDouble()));
}

double dealDayFees(const QJsonObject &deal, double realised)
{
    // Puts the rounding of the profit into the fees, so that unrounded profit less these fees
    // equals what bookDeal adds to the account. With a profit of 100.004 booked as 100.00 and a
    // fee of 20, this gives 20.004, and 100.004 less 20.004 is 80.00.
    return dealFeeBooked(deal) - (cents(realised) - realised);
}

double realisedHkd(int type, qint64 qty, double price, double costHkd)
{
    // Holds for longs only: proceeds at the selling rate less the HKD cost of the shares sold.
    return price * double(qty) * StateB::demoRate(type, false) - costHkd;
}

RowMarket rowMarketOf(const StateA &a, const QJsonObject &stock)
{
    // The instrument's marketNo is compared with the market's id as text. If no market matches,
    // the number itself and the instrument's type stand in.
    const QString number = stock.value("marketNo").toString();
    for (const QJsonValue &value : a.markets) {
        const QJsonObject market = value.toObject();
        if (market.value("id").toString() == number)
            return { market.value("code").toString(), market.value("businessType").toInt() };
    }
    return { number, stock.value("type").toInt() };
}

QJsonObject dealRow(qint64 dealNo, const QJsonObject &stock, const RowMarket &market, bool buy,
                    qint64 qty, double price, double yk, const QString &time)
{
    // `yk` is expected in the deal's currency, so callers divide the HKD profit by the rate first.
    // dealFeeBooked, dealFlowRows and dealTotals read these keys back by name.
    const int type = stock.value("type").toInt();
    return QJsonObject {
        { "dealNo", dealNo },
        { "contractNo", stock.value("code") },
        { "tradeFlag", buy ? 1 : 2 },
        { "tradeFlagStr", buy ? "买入" : "卖出" },
        { "tradeNums", qty },
        { "sxf", dealFee(type, price * double(qty)) },
        { "tradePrice", price },
        { "yk", cents(yk) },
        { "tradeTime", time },
        { "contractName", stock.value("name") },
        { "currency", currencyOfType(type) },
        { "marketCode", market.code },
        { "marketType", market.type },
        { "stockId", stock.value("id") },
        { "innerCode", stock.value("innerCode") },
    };
}

QJsonObject capitalFlowRow(int type, const QString &typestr, const QString &created,
                           const QJsonValue &checked, const QString &currency, const QString &money,
                           int direction)
{
    // Fields that do not apply are sent as null rather than left out, so each row has the same
    // keys; dealFlowRows overwrites some of them.
    return QJsonObject {
        { "status", 1 },
        { "statusStr", "成功" },
        { "createDate", created },
        { "checkdate", checked },
        { "currency", currency },
        { "money", money },
        { "targetAccount", QJsonValue::Null },
        { "sourceAccount", QJsonValue::Null },
        { "orderNo", QJsonValue::Null },
        { "dealNo", QJsonValue::Null },
        { "tradeTime", created },
        { "mark", "" },
        { "stockName", QJsonValue::Null },
        { "stockCode", QJsonValue::Null },
        { "targetMoney", QJsonValue::Null },
        { "typestr", typestr },
        { "targetCurrency", QJsonValue::Null },
        { "type", type },
        { "direction", direction },
    };
}

QJsonArray dealFlowRows(const QJsonObject &deal, qint64 orderNo, double realisedHkd)
{
    const QString time = deal.value("tradeTime").toString();
    // Each row shows its amount in the deal's currency and books it in HKD, as the principal
    // pays it.
    const auto row = [&](int type, const char *typestr, double money, double hkd) {
        // A fee is a positive amount that leaves the account, so type 100 is marked 2 as a loss
        // is.
        QJsonObject flow = capitalFlowRow(type, QString::fromUtf8(typestr), time, time,
                                          deal.value("currency").toString(), moneyText(money),
                                          money < 0 || type == 100 ? 2 : 1);
        flow.insert("orderNo", QString::number(orderNo));
        flow.insert("dealNo", QString::number(deal.value("dealNo").toInteger()));
        flow.insert("stockName", deal.value("contractName"));
        flow.insert("stockCode", deal.value("contractNo"));
        flow.insert("targetCurrency", QStringLiteral("HKD"));
        flow.insert("targetMoney", moneyText(hkd));
        return flow;
    };
    QJsonArray rows { row(100, "手续费", deal.value("sxf").toDouble(), dealFeeBooked(deal)) };
    // A sale realises its profit, and so does the buy-back of a short.
    if (deal.value("tradeFlag").toInt() == 2 || cents(realisedHkd) != 0)
        rows.append(row(101, "盈亏", deal.value("yk").toDouble(), cents(realisedHkd)));
    return rows;
}

void valueAt(QJsonObject &row, double price)
{
    // A short gains when the price falls.
    const double side = row.value("openType").toInt() == 2 ? -1.0 : 1.0;
    // The count is positive for shorts as well; only `side` carries the sign. A short opened at 50
    // with 100 held shows a gain of 500 at 45. openType, holdCount and avgPrice must be up to date
    // before the call.
    const double held = row.value("holdCount").toDouble();
    row.insert("currentPrice", price);
    row.insert("totalValue", price * held);
    row.insert("holdYk", cents(side * (price - row.value("avgPrice").toDouble()) * held));
}

void markToMarket(const StateA &a, PeerAccount &account)
{
    for (qsizetype i = 0; i < account.positions.size(); ++i) {
        QJsonObject row = account.positions.at(i).toObject();
        const std::optional<double> last = a.lastPrice(row.value("innerCode").toString());
        // Positions without a quote keep their last value, and an unchanged price skips rewriting
        // the row.
        if (!last || *last == row.value("currentPrice").toDouble())
            continue;
        valueAt(row, *last);
        account.positions.replace(i, row);
    }
}

int boardKind(const QString &code, int type)
{
    // The code's prefix matters only for type 3: "688001" gives 5, "300001" and "301001" give 4,
    // and the rest give 1.
    if (type != 3)
        return 1;
    if (code.startsWith(QLatin1String("688")))
        return 5;
    if (code.startsWith(QLatin1String("300")) || code.startsWith(QLatin1String("301")))
        return 4;
    return 1;
}

QString currencyOfType(int type)
{
    return type == 2 ? QStringLiteral("USD")
                     : (type == 3 ? QStringLiteral("CNH") : QStringLiteral("HKD"));
}

double ruleMarginRate(const StateB &b, const QJsonObject &stock)
{
    const QString id = QString::number(stock.value("id").toInteger());
    // A rule stored for the instrument wins over the default of its type. Only "id" and "type" are
    // read from `stock`, which is why holdWorking can pass an object with just those two.
    const QJsonObject rule = b.tradingRules.contains(id) ? b.tradingRules.value(id)
                                                         : StateB::ruleFor(stock.value("type").toInt());
    return rule.value("marginRate").toDouble();
}

std::optional<qint64> sellable(const PeerAccount &account, qint64 stockId)
{
    const int at = indexOfHeld(account.positions, stockId, true);
    // No long held is told apart from a long with nothing available, which returns 0.
    if (at < 0)
        return std::nullopt;
    return account.positions.at(at).toObject().value("availableCount").toInteger();
}

bool orderWorking(const QString &status)
{
    // Status codes are texts. The "7" that fillMet writes is not among them, so a filled order no
    // longer counts as working.
    static const QStringList working { "1", "2", "3", "4", "6" };
    return working.contains(status);
}

void holdBack(PeerAccount &account, const PeerHold &hold)
{
    if (hold.buy) {
        // The margin is added to the two figures of tied money and taken from the available
        // principal: 5000 held back lowers fycash by 5000. release() applies the same three
        // changes with opposite signs, so change both together.
        addToHkd(account, { { "wtbzj", hold.margin }, { "wccash", hold.margin },
                            { "fycash", -hold.margin } });
    } else if (const int at = indexOfHeld(account.positions, hold.stockId, true); at >= 0) {
        QJsonObject row = account.positions.at(at).toObject();
        // Shares on order stay in holdCount and only stop being available.
        row.insert("availableCount", row.value("availableCount").toInteger() - hold.qty);
        account.positions.replace(at, row);
    }
    // Recorded even if no long was found, as release() finds an order through this list.
    account.holds.append(hold);
}

void holdWorking(StateB &b, PeerAccount &account, qint64 orderNo, qint64 stockId, int type,
                 const QString &innerCode, bool buy, double price, qint64 qty)
{
    // Nothing to hold means no entry and no count, which keeps the two equal.
    if (qty <= 0)
        return;
    PeerHold hold;
    hold.orderNo = orderNo;
    hold.stockId = stockId;
    hold.innerCode = innerCode;
    hold.buy = buy;
    hold.price = price;
    hold.qty = qty;
    if (buy) {
        const QJsonObject stock { { "id", stockId }, { "type", type } };
        // The part of the HKD value that the rule asks for: 1000 at 10 with rate 1 and a margin
        // rate of 0.5 holds 5000. A sale reserves shares and needs no margin.
        hold.margin = price * double(qty) * StateB::demoRate(type, true) * ruleMarginRate(b, stock);
    }
    holdBack(account, hold);
    // Each increment needs one decrement when the hold ends, made by releaseCancelled or fillMet
    // and not by release().
    ++b.pendingByCode[innerCode];
}

std::optional<PeerHold> release(PeerAccount &account, qint64 orderNo)
{
    for (qsizetype i = 0; i < account.holds.size(); ++i) {
        if (account.holds.at(i).orderNo != orderNo)
            continue;
        // The amounts come from the stored hold and are not computed anew, so a rule or rate
        // changed in the meantime leaves no remainder behind.
        const PeerHold hold = account.holds.takeAt(i);
        if (hold.buy) {
            addToHkd(account, { { "wtbzj", -hold.margin }, { "wccash", -hold.margin },
                                { "fycash", hold.margin } });
        } else if (const int at = indexOfHeld(account.positions, hold.stockId, true); at >= 0) {
            QJsonObject row = account.positions.at(at).toObject();
            row.insert("availableCount", row.value("availableCount").toInteger() + hold.qty);
            account.positions.replace(at, row);
        }
        return hold;
    }
    // An unknown order, or one already released, changes nothing.
    return std::nullopt;
}

void releaseCancelled(StateB &b, PeerAccount &account, qint64 orderNo)
{
    // The count falls only if a hold was really found, so cancelling twice cannot take it below
    // the number of waiting orders.
    if (const std::optional<PeerHold> hold = release(account, orderNo))
        --b.pendingByCode[hold->innerCode];
}

QJsonObject settleFill(const StateA &a, const StateB &b, PeerAccount &account,
                       const QJsonObject &stock, bool buy, qint64 qty, double price, qint64 dealNo,
                       const QString &time)
{
    // Settles in three steps: a buy first closes a short, then the long is opened, enlarged or
    // reduced, and last the deal, its fee and its profit are booked. A caller filling a held order
    // has to release it first, or the reserved shares would be missing from availableCount.
    const int type = stock.value("type").toInt();
    const qint64 stockId = stock.value("id").toInteger();
    const QString innerCode = stock.value("innerCode").toString();
    const QString currency = currencyOfType(type);
    // A position is valued at the market's last price, not at its fill.
    const double last = a.lastPrice(innerCode).value_or(price);
    double realised = 0;
    QString dayKey; // of the position the deal moves
    // A buy of an instrument held short buys the short back first: what it bought back gives
    // up its share of the short's cost, the rest is profit; only what is left opens a long, in
    // the short's place, so the account never holds two rows of one instrument.
    double ykRate = StateB::demoRate(type, false);
    qint64 opening = qty; // what a buy adds to (or opens as) a long
    int shortAt = -1; // where a short bought back in full stood, for the long the rest opens
    if (const int held = indexOfHeld(account.positions, stockId, false);
        buy && held >= 0 && account.positions.at(held).toObject().value("openType").toInt() != 1) {
        // Buying 500 against a short of 300 takes back 300 here and leaves 200 to open a long.
        const Reduced back = reducePosition(a, account, held, qty, price, last);
        realised = back.realised;
        dayKey = back.dayKey;
        // The buy-back was converted at the buying rate, so the same rate must turn its profit
        // back into the deal's currency.
        ykRate = StateB::demoRate(type, true);
        opening = qty - back.qty;
        if (back.gone)
            shortAt = held;
    }
    // Looked up again because the short may have been removed and the indexes moved. A short that
    // is only partly bought back is not found here, and with nothing left to open no branch runs.
    const int at = indexOfHeld(account.positions, stockId, true);
    if (buy && at < 0 && opening > 0) {
        // Hides the parameter inside this block: the new long counts only what is left after the
        // short, while the deal further down shows the full quantity.
        const qint64 qty = opening;
        const double cost = price * double(qty) * StateB::demoRate(type, true);
        QJsonObject opened {
            { "no", QString::number(stockId) },
            { "contractNo", stock.value("code") },
            { "contractName", stock.value("name") },
            { "openType", 1 },
            { "openTypeStr", "多" },
            { "currentPrice", last },
            { "rangeNum", 0 },
            { "num", qty },
            { "currency", currency },
            { "avgPrice", price },
            { "holdCount", qty },
            { "holdYk", cents((last - price) * double(qty)) },
            { "availableCount", qty },
            { "marketCode", rowMarketOf(a, stock).code },
            { "totalValue", last * double(qty) },
            { "stockId", stockId },
            { "type", type },
            { "innerCode", innerCode },
            { "beginCount", 0 },
            { "hkdTotalValue", cost },
            { "stockType", boardKind(stock.value("code").toString(), type) },
            { "marginRate", ruleMarginRate(b, stock) },
            { "lastprice", stock.value("closePrice") },
            { "todaybuyvalue", price * double(qty) },
        };
        // Bought today: the day's figures are of the trading day under way.
        openPositionDay(a, account, opened);
        // After a buy-back the short's day is kept, so the deal's whole fee goes to one day entry.
        if (dayKey.isEmpty())
            dayKey = positionDayKey(opened);
        // Takes the short's old place, so the instrument does not jump to the end of the list.
        if (shortAt >= 0)
            account.positions.insert(shortAt, opened);
        else
            account.positions.append(opened);
    } else if (at >= 0) {
        QJsonObject row = account.positions.at(at).toObject();
        const qint64 held = row.value("holdCount").toInteger();
        const double cost = row.value("hkdTotalValue").toDouble();
        qint64 newHeld = held;
        if (buy) {
            newHeld = held + qty;
            // Weighted by quantity: 100 held at 10 plus 300 bought at 14 gives 13.
            row.insert("avgPrice",
                       (row.value("avgPrice").toDouble() * double(held) + price * double(qty))
                           / double(newHeld));
            row.insert("todaybuyvalue",
                       row.value("todaybuyvalue").toDouble() + price * double(qty));
            row.insert("hkdTotalValue", cost + price * double(qty) * StateB::demoRate(type, true));
            row.insert("availableCount", row.value("availableCount").toInteger() + qty);
        } else {
            // Sells at most what is held, so the count cannot turn negative.
            const qint64 sold = std::min(qty, held);
            newHeld = held - sold;
            // The shares sold take their share of the cost with them; the rest is profit.
            const double share = held > 0 ? cost * double(sold) / double(held) : 0;
            // With 400 shares that cost 5200, selling 100 at 15 and rate 1 takes a cost of 1300
            // and realises 200.
            realised = realisedHkd(type, sold, price, share);
            row.insert("hkdTotalValue", cost - share);
            row.insert("availableCount",
                       std::max<qint64>(0, row.value("availableCount").toInteger() - sold));
        }
        row.insert("holdCount", newHeld);
        row.insert("num", newHeld);
        // Needs the new holdCount and average, so it follows both.
        valueAt(row, last);
        dayKey = positionDayKey(row);
        PositionDay &day = account.positionDays[dayKey];
        if (!buy)
            day.soldValue += price * double(std::min(qty, held));
        if (newHeld <= 0) {
            // Sold out: the position goes, its day stays the account's until the day ends.
            if (!day.day.isValid())
                day.day = tradingDayOf(a, innerCode);
            day.innerCode = innerCode;
            // Stored with its final figures before the row is removed.
            day.closed = row;
            account.positions.removeAt(at);
        } else {
            account.positions.replace(at, row);
        }
    }
    // Profit is divided by the rate it was converted with, which gives the deal's own currency
    // again. A sale that finds no long changes no position, and only its deal and fee are booked.
    const QJsonObject deal = dealRow(dealNo, stock, rowMarketOf(a, stock), buy, qty, price,
                                     realised / ykRate, time);
    // The fee the deal shows leaves the principal (a sale's realised profit does not hold it)
    // and counts in the day of its position, sold out or not.
    if (!dayKey.isEmpty())
        account.positionDays[dayKey].fees += dealDayFees(deal, realised);
    bookDeal(account, deal, dealNo, realised);
    return deal;
}

QJsonObject settleCloseOut(const StateA &a, PeerAccount &account, qsizetype index, qint64 qty,
                           qint64 dealNo, const QString &time)
{
    const QJsonObject row = account.positions.at(index).toObject();
    const bool isLong = row.value("openType").toInt() == 1;
    const int type = row.value("type").toInt();
    // Closes at the price the row was last valued at, so the position should be marked to market
    // before.
    const double price = row.value("currentPrice").toDouble();
    // Rebuilt from the position with the keys dealRow reads, so that an instrument no longer
    // listed can still be closed.
    const QJsonObject stock { { "id", row.value("stockId") },
                              { "code", row.value("contractNo") },
                              { "name", row.value("contractName") },
                              { "type", type },
                              { "innerCode", row.value("innerCode") } };
    RowMarket market { row.value("marketCode").toString(), 0 };
    if (const QJsonObject *listed = a.instrumentById(row.value("stockId").toInteger()))
        market = rowMarketOf(a, *listed);
    else
        market.type = type == 1 ? 5 : (type == 2 ? 6 : 2);
    // A long is sold (proceeds at the selling rate), a short bought back (at the buying rate).
    const Reduced closed = reducePosition(a, account, index, qty, price, price);
    const double realised = closed.realised;
    // Closing a long is a sale and closing a short is a buy, hence !isLong. The deal shows `qty`
    // as passed, while reducePosition stops at the holding, so pass no more than is held.
    const QJsonObject deal = dealRow(dealNo, stock, market, !isLong, qty, price,
                                     realised / StateB::demoRate(type, !isLong), time);
    account.positionDays[closed.dayKey].fees += dealDayFees(deal, realised);
    bookDeal(account, deal, dealNo, realised);
    return deal;
}

QJsonArray dealTotals(const StateA &a, const QJsonArray &deals)
{
    QList<QJsonObject> totals;
    // Runs parallel to `totals`: the same index belongs to the same total, and byKey maps a key to
    // that index.
    QList<QString> latest; // each total's latest deal time
    QHash<QString, qsizetype> byKey;
    for (const QJsonValue &value : deals) {
        const QJsonObject deal = value.toObject();
        const QDate day = dealDay(a, deal);
        // A deal whose trading day cannot be told belongs to no total and is left out.
        if (!day.isValid())
            continue;
        const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
        const QString time = deal.value("tradeTime").toString();
        const int side = deal.value("tradeFlag").toInt();
        // One total for each day, instrument and side, so buys and sells of one stock on one day
        // stay apart.
        const QString key = date + u'|' + QString::number(deal.value("stockId").toInteger()) + u'|'
            + QString::number(side);
        const qint64 nums = deal.value("tradeNums").toInteger();
        const double amount = deal.value("tradePrice").toDouble() * double(nums);
        const auto at = byKey.constFind(key);
        if (at == byKey.constEnd()) {
            // The size before the append is the index the new total will have.
            byKey.insert(key, totals.size());
            latest.append(time);
            totals.append(QJsonObject {
                { "cny", deal.value("currency") },
                { "code", deal.value("contractNo") },
                { "commodityid", deal.value("stockId") },
                { "marketCode", deal.value("marketCode") },
                { "date", date },
                { "money", amount },
                { "name", deal.value("contractName") },
                { "num", nums },
                { "price", deal.value("tradePrice") },
                { "tradeType", side },
                { "tradeTypeName", side == 1 ? "买入" : "卖出" },
                { "yk", deal.value("yk").toDouble() },
                { "innerCode", deal.value("innerCode") },
            });
            continue;
        }
        latest[*at] = std::max(latest.at(*at), time);
        QJsonObject &total = totals[*at];
        const qint64 num = total.value("num").toInteger() + nums;
        const double money = total.value("money").toDouble() + amount;
        total.insert("num", num);
        // Sums stay unrounded until the output loop, so rounding does not add up over many deals.
        total.insert("money", money);
        // The average to three decimals: 100 at 10 and 200 at 10.01 give 3002 / 300, shown as
        // 10.007. A single deal keeps its own price.
        total.insert("price", num > 0 ? std::round(money / double(num) * 1000.0) / 1000.0 : 0.0);
        total.insert("yk", total.value("yk").toDouble() + deal.value("yk").toDouble());
    }
    // Newest day first, and within a day newest first by the latest deal (the stamps are of one
    // fixed form: their texts sort as their times do); a tie keeps the order first seen.
    QList<qsizetype> order(totals.size());
    // Indexes are sorted instead of the totals, because the comparison needs `latest`, which would
    // not move along.
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype x, qsizetype y) {
        const QString dx = totals.at(x).value("date").toString();
        const QString dy = totals.at(y).value("date").toString();
        return dx != dy ? dx > dy : latest.at(x) > latest.at(y);
    });
    QJsonArray out;
    for (const qsizetype i : std::as_const(order)) {
        QJsonObject &total = totals[i];
        total.insert("money", cents(total.value("money").toDouble()));
        total.insert("yk", cents(total.value("yk").toDouble()));
        out.append(total);
    }
    return out;
}

qint64 algoChildPlaced(const QJsonObject &child)
{
    const qint64 dealt = child.value("dealAmount").toInteger();
    // A working child still occupies its full order size, an ended one only what was dealt. With
    // 1000 ordered and 300 dealt that is 1000 while working and 300 once cancelled.
    return orderWorking(child.value("status").toString())
        ? std::max(dealt, child.value("orderAmount").toInteger())
        : dealt;
}

QJsonObject algoWithProgress(const PeerAccount &account, QJsonObject parent)
{
    const qint64 uid = parent.value("uid").toInteger();
    // Goes through a variant so that a quantity sent as text is read as well.
    const double num = parent.value("num").toVariant().toDouble();
    // Written as a negation so that NaN is caught too. Such a parent is returned unchanged, which
    // also avoids dividing by zero.
    if (uid <= 0 || !(num > 0))
        return parent;
    qint64 placed = 0;
    qint64 dealt = 0;
    for (const PeerOrder &order : account.orders) {
        if (order.algoId != uid)
            continue;
        dealt += order.row.value("dealAmount").toInteger();
        placed += algoChildPlaced(order.row);
    }
    const auto percent = [num](qint64 qty) {
        QString text = QString::number(100.0 * double(qty) / num, 'f', 2);
        // Drops trailing zeros and then the point: "30.00" becomes "30%" and "12.50" becomes
        // "12.5%". The test for a point stops the loop at "100", whose zeros belong to the number.
        while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
            text.chop(1);
        return text + u'%';
    };
    parent.insert("weiTuoRate", percent(placed));
    parent.insert("cengJiaoRate", percent(dealt));
    return parent;
}

bool sessionOpen(const StateA &a, const QString &innerCode)
{
    // Asks the calendar of this instrument at the market's current time, so instruments may differ
    // at the same moment.
    return a.calendarOf(innerCode).pointAt(StateA::marketNow()).open;
}

namespace {

// Fills the pending orders of `account` in `innerCode` that `book` (bid, ask) meets.
void fillMet(const StateA &a, StateB &b, PeerAccount &account, const QString &innerCode,
             const std::pair<double, double> &book)
{
    // Collected first, because releasing a hold removes it from the list that would otherwise be
    // looped over.
    QList<PeerHold> met;
    for (const PeerHold &h : std::as_const(account.holds)) {
        // A buy is met when its limit is at or above the ask, a sale when its limit is at or below
        // the bid.
        if (h.innerCode == innerCode
            && (h.buy ? h.price >= book.second - kLedgerEpsilon
                      : h.price <= book.first + kLedgerEpsilon))
            met.append(h);
    }
    for (const PeerHold &h : std::as_const(met)) {
        // An instrument the market does not list keeps its order waiting.
        const QJsonObject *stock = a.instrumentById(h.stockId);
        if (!stock)
            continue;
        // Comes before settling: the margin or shares go back as they were reserved, and
        // settleFill then takes what the fill really uses.
        release(account, h.orderNo);
        --b.pendingByCode[innerCode];
        // The fill is at the quote and not at the limit: a buy limited to 10.00 against an ask of
        // 9.98 pays 9.98.
        const double price = h.buy ? book.second : book.first;
        const QString time = orderTime(b);
        account.deals.prepend(
            settleFill(a, b, account, *stock, h.buy, h.qty, price, h.orderNo, time));
        for (PeerOrder &order : account.orders) {
            if (order.row.value("orderNo").toInteger() != h.orderNo)
                continue;
            // What was dealt before (a partly dealt order) and this fill make the order's
            // dealt amount and average.
            const qint64 dealt = order.row.value("dealAmount").toInteger();
            // An order with 100 dealt at 10 and 300 filled now at 12 averages 11.5. The divisor is
            // above zero because holdWorking stores no empty hold.
            const double average
                = (order.row.value("avgPrice").toDouble() * double(dealt) + price * double(h.qty))
                / double(dealt + h.qty);
            order.row.insert("status", QStringLiteral("7"));
            order.row.insert("statusStr", QStringLiteral("已成"));
            order.row.insert("avgPrice", average);
            order.row.insert("dealAmount", dealt + h.qty);
            order.row.insert("dModifyTime", time);
            // Called only if one is set, and after the row is complete, so the listener sees the
            // final state.
            if (b.orderFilled)
                b.orderFilled(account.uid, order.row);
            break;
        }
    }
}

} // namespace

void matchPending(StateA &a, StateB &b, const QString &innerCode)
{
    const auto pending = b.pendingByCode.constFind(innerCode);
    // The count is tested before the calendar and the quote, so an instrument without waiting
    // orders costs one lookup.
    if (pending == b.pendingByCode.constEnd() || *pending <= 0 || !sessionOpen(a, innerCode))
        return;
    const auto book = a.bestBidAsk(innerCode);
    // Without a quote on hand the orders stay as they are until a later call.
    if (!book)
        return;
    // Every account is matched against the same quote; one account's fill does not use up quantity
    // for the next.
    for (PeerAccount *account : b.accounts())
        fillMet(a, b, *account, innerCode, *book);
}

void fillWhereMet(const StateA &a, StateB &b, PeerAccount &account, const QString &innerCode)
{
    // Does for one account what matchPending does for all, without looking at the count of waiting
    // orders.
    if (!sessionOpen(a, innerCode))
        return;
    if (const auto book = a.bestBidAsk(innerCode))
        fillMet(a, b, account, innerCode, *book);
}

QString orderTime(const StateB &b)
{
    // The day comes from the peer's state and the time from the clock, so the stamp follows the
    // peer's own day. dealTotals compares these stamps as texts and needs the fixed width.
    return b.currentDay().toString(QStringLiteral("yyyy-MM-dd"))
        + kit::Clock::now().toString(QStringLiteral(" HH:mm:ss"));
}

} // namespace peer
