/*
 * Moves money through an account's currency records and keeps them in step with the rows of its
 * capital flow. A withdrawal or exchange is filed with its amount held back, a deposit without a
 * hold; decideMoneyRequest() then settles the row and books it through flowMoves() and bookFlow().
 * Interest and termination penalties are booked by the same path. The records are the rows of
 * account.unitAssets, but while there are positions the HKD principal is worked out on reading,
 * not taken from its row. A termination confirmed for a later day waits in account.terminations
 * until settleDueTerminations() is called.
 */
#include "money_books.h"
#include "cents.h"
#include "ledger.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <optional>

#include "kit/clock.h"

namespace peer {

namespace {

// The numbers are the market types StateB::demoRate() is called with. A currency other than USD or
// CNH, an unknown one included, counts as 1.
int marketOfCurrency(const QString &currency)
{
    return currency == QLatin1String("USD") ? 2 : currency == QLatin1String("CNH") ? 3 : 1;
}

// The index of the first record in `currency`, or -1, which callers take as no record rather than
// as an error.
int assetRow(const PeerAccount &account, const QString &currency)
{
    for (int i = 0; i < account.unitAssets.size(); ++i) {
        if (account.unitAssets.at(i).toObject().value("currency").toString() == currency)
            return i;
    }
    return -1;
}

// The worked-out figures of the HKD record from its positions, as the terminal has them.
struct HkdWork
{
    // The gain or loss of the positions, signed by their side. The three sums below add a short's
    // value the same way as a long's.
    double holdyk = 0;
    double value = 0;
    double boardValue = 0; // ChiNext and STAR
    double margin = 0;
};

HkdWork workHkd(const PeerAccount &account)
{
    HkdWork w;
    for (const QJsonValue &v : account.positions) {
        const QJsonObject row = v.toObject();
        // Any openType other than 1 is handled as a short.
        const bool isLong = row.value("openType").toInt() == 1;
        const double side = isLong ? 1.0 : -1.0;
        // A long is valued at the client's selling rate, a short at the buying rate.
        const double rate = StateB::demoRate(row.value("type").toInt(), !isLong);
        const double price = row.value("currentPrice").toDouble();
        const double held = row.value("holdCount").toDouble();
        // A long of 100 at 11 and rate 1 with an hkdTotalValue of 1000 adds 1100 − 1000 = 100; a
        // short with the same numbers adds −100.
        w.holdyk += side * (price * rate * held - row.value("hkdTotalValue").toDouble());
        const double value = price * held * rate;
        w.value += value;
        const int board = row.value("stockType").toInt();
        if (board == 4 || board == 5)
            w.boardValue += value;
        // marginRate is a fraction of the value: 1100 at 0.3 adds 330. A row without one adds
        // nothing.
        w.margin += value * row.value("marginRate").toDouble();
    }
    return w;
}

// The contract in force, if any.
std::optional<QJsonObject> contractInForce(const PeerAccount &account)
{
    // stopCheck is in the list, so a contract waiting for its termination day keeps its leverage
    // and its penalty rate until settleTermination() sets it to stop. With several in force, the
    // first in financeRecords wins.
    static const QStringList inForce { "effect", "stopCheck", "stopSign", "changeCheck",
                                       "renewCheck" };
    for (const QJsonValue &v : account.financeRecords) {
        const QJsonObject contract = v.toObject();
        if (inForce.contains(contract.value("statusVal").toString()))
            return contract;
    }
    return std::nullopt;
}

// The leverage of the contract in force ("1:2" gives 2), 0 without one.
double financingLevel(const PeerAccount &account)
{
    const std::optional<QJsonObject> contract = contractInForce(account);
    if (!contract)
        return 0;
    // A leverRate without a colon, or with something other than a single number after the first
    // one, gives 0.
    return contract->value("leverRate").toString().section(QLatin1Char(':'), 1).toDouble();
}

// A contract's annual rate as a fraction ("6.8%" gives 0.068).
double yearRateOf(const QJsonObject &contract)
{
    // Text without a percent sign is taken as a fraction already: "0.068" stays 0.068. Only text
    // is read; a JSON number would give an empty string and a rate of 0.
    QString rate = contract.value("yearRate").toString().trimmed();
    const bool percent = rate.endsWith(QLatin1Char('%'));
    if (percent)
        rate.chop(1);
    return rate.toDouble() / (percent ? 100.0 : 1.0);
}

// The days from `from` to the contract's expiry, none when it has passed or has no date.
qint64 daysLeft(const QJsonObject &contract, const QDate &from)
{
    // Ten characters are the date alone, so a time of day behind it does not spoil the parse.
    const QDate expiry = QDate::fromString(contract.value("expireDate").toString().left(10),
                                           QStringLiteral("yyyy-MM-dd"));
    if (!expiry.isValid() || !from.isValid())
        return 0;
    // An expiry 30 days after `from` gives 30, one on the same day gives 0, and the clamp keeps a
    // past expiry from turning a penalty into a credit.
    return std::max<qint64>(0, from.daysTo(expiry));
}

int flowIndex(const PeerAccount &account, const QString &orderNo)
{
    for (int i = 0; i < account.cashFlows.size(); ++i) {
        if (account.cashFlows.at(i).toObject().value("orderNo").toString() == orderNo)
            return i;
    }
    return -1;
}

// The capital-flow row of a request under review.
QJsonObject pendingRow(const StateB &b, int type, const char *typestr, const QString &orderNo,
                       const QString &currency, double amount, int direction)
{
    // There is no check time yet; reviewedRow() writes checkdate when the request is decided.
    QJsonObject row = capitalFlowRow(type, QString::fromUtf8(typestr), bookingTime(b),
                                     QJsonValue::Null, currency, moneyText(amount), direction);
    // Status 0 keeps the row out of the books: flowMoves() yields moves for status 1 alone.
    row.insert("status", 0);
    row.insert("statusStr", "审核中");
    row.insert("orderNo", orderNo);
    return row;
}

// Holds an amount back in the record's frozen cash, out of its principal and available
// principal.
void holdMoney(PeerAccount &account, const QString &currency, double amount)
{
    // realcash is left alone, because the money only leaves when the request is done. Holding 100
    // of 1000 gives currentCash 900, frozencash 100 and realcash 1000. decideMoneyRequest()
    // reverses exactly these three changes, so the two must stay mirror images.
    addToRecord(account, currency,
                { { "frozencash", amount }, { "currentCash", -amount }, { "fycash", -amount } });
}

// Money that came in: the cash, the principal and the available principal grow.
void creditMoney(PeerAccount &account, const QString &currency, double amount)
{
    // A negative amount takes money out through the same three figures, which is how bookFlow()
    // books withdrawals and penalties.
    addToRecord(account, currency,
                { { "realcash", amount }, { "currentCash", amount }, { "fycash", amount } });
}

bool isHkd(const QString &currency) { return currency == QLatin1String("HKD"); }

// A record's money is whole cents: a figure the books moved is taken to the cent, save those
// worked out in fractions of a cent: the margin pending orders hold (wtbzj, wccash: the trading
// rules' rate of their amount) and the HKD record's principal and available principal, which
// follow its positions at their rates (recordsAsShown()).
void toTheCent(QJsonObject &row, QLatin1String key)
{
    if (key == QLatin1String("wtbzj") || key == QLatin1String("wccash"))
        return;
    if (isHkd(row.value(QLatin1String("currency")).toString())
        && (key == QLatin1String("currentCash") || key == QLatin1String("fycash")))
        return;
    // Rounding after each change stops binary fractions from piling up: 0.1 + 0.2 is stored as
    // 0.3.
    row.insert(key, cents(row.value(key).toDouble()));
}

// The account's records changed: its sessions are told (StateB::recordsChanged).
void recordsMoved(const StateB &b, const PeerAccount &account)
{
    // The callback may be unset, and the money has moved all the same. Callers do this as their
    // last step, so a listener that reads the account finds the whole change in place.
    if (b.recordsChanged)
        b.recordsChanged(account.uid);
}

// An amount of a row ("money", "targetMoney": text or number) without its sign; nothing when
// absent, empty or not a number.
std::optional<double> flowAmount(const QJsonObject &row, const char *key)
{
    const QJsonValue v = row.value(QLatin1String(key));
    // A JSON number is accepted at once; for anything else the text parse below decides. " 12.50 "
    // gives 12.5 and an empty text fails.
    bool ok = v.isDouble();
    const double x = ok ? v.toDouble() : v.toString().trimmed().toDouble(&ok);
    // Text such as "inf" or "nan" parses as a number, and one such row would spoil the sums it
    // enters.
    if (!ok || !std::isfinite(x))
        return std::nullopt;
    // The sign is dropped because flowMoves() takes it from the row's type or direction, so
    // "-5.00" and "5.00" read alike.
    return std::abs(x);
}

// A settled row of the interest records taking a penalty of `amount` in `currency`.
QJsonObject penaltyRow(const QString &orderNo, const QString &currency, double amount,
                       const char *mark, const QString &moment)
{
    // Direction 2 is what makes this a debit when booked, since flowMoves() ignores the minus of
    // the text. Type 9 has no case of its own there and ends as a Realised move.
    QJsonObject row = capitalFlowRow(9, QStringLiteral("利息结算"), moment, moment, currency,
                                     moneyText(-amount), 2);
    row.insert("orderNo", orderNo);
    row.insert("targetCurrency", currency);
    row.insert("targetMoney", moneyText(-amount));
    row.insert("mark", QString::fromUtf8(mark));
    return row;
}

// Books a settled row: newest first in the capital flow, and into the records.
void bookRow(PeerAccount &account, const QJsonObject &row)
{
    // A row may be booked only once: bookFlow() adds to the records and keeps no note of rows
    // already taken.
    account.cashFlows.prepend(row);
    bookFlow(account, row, true);
}

// The capital-flow row of a request as its review settles it.
QJsonObject reviewedRow(const StateB &b, PeerAccount &account, const PeerMoneyRequest &request,
                        bool done, double credited)
{
    const int i = flowIndex(account, request.orderNo);
    QJsonObject row;
    if (i >= 0) {
        row = account.cashFlows.at(i).toObject();
    } else {
        // No row has this order number, so one is built to be returned and booked, without being
        // put in the capital flow. The array is indexed by the number of the request's kind and
        // must follow that enum's order: 0 is type 3, 1 is type 4, the remaining one is 28.
        static const char *const kinds[] = { "入金", "出金", "货币兑换" };
        const int kind = int(request.kind);
        row = pendingRow(b, kind == 0 ? 3 : (kind == 1 ? 4 : 28), kinds[kind], request.orderNo,
                         request.currency, request.amount, kind == 0 ? 1 : 2);
    }
    row.insert("status", done ? 1 : 2);
    row.insert("statusStr", done ? "成功" : "拒绝");
    row.insert("checkdate", bookingTime(b));
    // A refused row gets status 2 and no targetMoney. For a done one flowMoves() prefers
    // targetMoney to money, so a deposit filed in one currency is credited in the other.
    if (done) {
        row.insert("targetCurrency", request.targetCurrency);
        row.insert("targetMoney", moneyText(credited));
    }
    if (i >= 0)
        account.cashFlows.replace(i, row);
    return row;
}

} // namespace

// Turns one row into signed changes per currency. bookFlow() and rebookFlows() both rely on it, so
// booking rows one at a time and summing the whole flow again follow the same rules. A row that is
// not settled or has no usable amount gives an empty list.
QList<FlowMove> flowMoves(const QJsonObject &row, const QString &accountNo)
{
    // A row without a status reads as -1 and so counts as not settled.
    if (row.value("status").toInt(-1) != 1)
        return {};
    const QString currency = row.value("currency").toString();
    const std::optional<double> money = flowAmount(row, "money");
    const std::optional<double> target = flowAmount(row, "targetMoney");
    QString targetCurrency = row.value("targetCurrency").toString();
    // A targetMoney that names no currency is taken in the row's own.
    if (targetCurrency.isEmpty())
        targetCurrency = currency;
    switch (row.value("type").toInt(-1)) {
    case 3:
        // Credits what arrived after conversion when that is known, otherwise the filed amount in
        // its own currency.
        if (const auto credited = target ? target : money)
            return { { target ? targetCurrency : currency, *credited, FlowKind::Deposit } };
        return {};
    // 100 withdrawn with a penalty of 2 has a targetMoney of 98: this row moves −98 and the
    // penalty's row −2, which together make up the 100.
    case 4:
        // What it paid out: its amount less the penalty taken from it (a row of its own).
        if (const auto paid = target ? target : money)
            return { { currency, -*paid, FlowKind::Withdrawal } };
        return {};
    // An exchange touches two records, out of one and into the other. A side whose amount is
    // unusable is skipped without stopping the other.
    case 28: {
        QList<FlowMove> moves;
        if (money)
            moves.append({ currency, -*money, FlowKind::Transfer });
        if (target)
            moves.append({ targetCurrency, *target, FlowKind::Transfer });
        return moves;
    }
    // One row describes both ends of a transfer, so accountNo decides the sign. An account named
    // at neither end gets no move.
    case 0:
    case 27: {
        // An empty accountNo would equal the absent sourceAccount or targetAccount of a row and
        // book it wrongly, so it is ruled out first.
        if (!money || accountNo.isEmpty())
            return {};
        QList<FlowMove> moves;
        if (row.value("sourceAccount").toString() == accountNo)
            moves.append({ currency, -*money, FlowKind::Transfer });
        if (row.value("targetAccount").toString() == accountNo)
            moves.append({ currency, *money, FlowKind::Transfer });
        return moves;
    }
    default:
        break;
    }
    // A penalty of a transfer between an institution's accounts is taken from the account it
    // names, not from this one's records.
    const QString source = row.value("sourceAccount").toString();
    // transferCash() names the paying account on its penalty row for this test. A row without a
    // sourceAccount passes and is booked here.
    if (!source.isEmpty() && source != accountNo)
        return {};
    const std::optional<double> booked = target ? target : money;
    if (!booked)
        return {};
    // Any direction other than 2 counts as money in, an absent one included.
    const double sign = row.value("direction").toInt() == 2 ? -1.0 : 1.0;
    return { { target ? targetCurrency : currency, sign * *booked, FlowKind::Realised } };
}

// Adds a row's moves to the records of their currencies. `today` says whether the row also counts
// in the figures of the day; a currency the account has no record for is passed over by
// addToRecord().
void bookFlow(PeerAccount &account, const QJsonObject &row, bool today)
{
    for (const FlowMove &move : flowMoves(row, account.accountNo)) {
        const double a = move.amount;
        creditMoney(account, move.currency, a);
        // The day's figures are kept for HKD only; other currencies change their running totals
        // alone.
        const bool day = today && isHkd(move.currency);
        switch (move.kind) {
        case FlowKind::Deposit:
            addToRecord(account, move.currency, { { "netIncome", a } });
            if (day)
                addToRecord(account, move.currency, { { "todayDeposit", a } });
            break;
        case FlowKind::Withdrawal:
            // The move is negative, so netIncome falls, while todayWithdrawal is kept as a
            // positive sum that recordsAsShown() adds back.
            addToRecord(account, move.currency, { { "netIncome", a } });
            if (day)
                addToRecord(account, move.currency, { { "todayWithdrawal", -a } });
            break;
        case FlowKind::Transfer:
            addToRecord(account, move.currency, { { "totalTransfercash", a } });
            if (day)
                addToRecord(account, move.currency, { { "transfercash", a } });
            break;
        // Interest and penalties change the cash but neither netIncome nor totalTransfercash, so
        // they come out as a loss in the totalyk that recordsAsShown() works out.
        case FlowKind::Realised:
            break;
        }
    }
}

// Sets the totals from the whole capital flow instead of adding to them, so running it again
// counts nothing twice. The flow has to account for all of the cash: a balance without a row
// behind it disappears from realcash. The figures of the day are not touched.
void rebookFlows(PeerAccount &account)
{
    QHash<QString, QHash<QString, double>> sums; // by currency, then figure
    for (const QJsonValue &v : std::as_const(account.cashFlows)) {
        for (const FlowMove &move : flowMoves(v.toObject(), account.accountNo)) {
            QHash<QString, double> &figures = sums[move.currency];
            figures[QStringLiteral("realcash")] += move.amount;
            if (move.kind == FlowKind::Deposit || move.kind == FlowKind::Withdrawal)
                figures[QStringLiteral("netIncome")] += move.amount;
            else if (move.kind == FlowKind::Transfer)
                figures[QStringLiteral("totalTransfercash")] += move.amount;
        }
    }
    for (qsizetype i = 0; i < account.unitAssets.size(); ++i) {
        QJsonObject row = account.unitAssets.at(i).toObject();
        // A currency without settled rows gets an empty hash, which reads as 0 for each figure.
        const QHash<QString, double> figures = sums.value(row.value("currency").toString());
        // The principal also reflects holds, so it is shifted by the change in cash rather than
        // set. With realcash 900 in the record and 1000 by the flow, currentCash and fycash both
        // rise by 100. The old realcash must be read here, before the loop below overwrites it.
        const double moved
            = figures.value(QStringLiteral("realcash")) - row.value("realcash").toDouble();
        for (const char *key : { "currentCash", "fycash" })
            row.insert(QLatin1String(key), row.value(QLatin1String(key)).toDouble() + moved);
        for (const char *key : { "realcash", "netIncome", "totalTransfercash" })
            row.insert(QLatin1String(key), figures.value(QLatin1String(key)));
        for (const char *key : { "currentCash", "fycash", "realcash", "netIncome",
                                 "totalTransfercash" })
            toTheCent(row, QLatin1String(key));
        account.unitAssets.replace(i, row);
    }
}

// Simple interest over a 365-day year, rounded once at the end: 100000 at 6.8% for 30 days is
// 100000 × 0.068 × 30 / 365 = 558.90. An invalid date, or a `from` not before `to`, gives 0.
double financingInterest(const QJsonObject &contract, const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid() || from >= to)
        return 0;
    return cents(contract.value("enCreditCash").toDouble() * yearRateOf(contract)
                 * double(from.daysTo(to)) / 365.0);
}

QJsonObject interestRow(const QJsonObject &contract, double interest, const QString &created,
                        const QString &checked)
{
    const QString currency = contract.value("enCreditCashCurrency").toString(QStringLiteral("HKD"));
    QJsonObject row = capitalFlowRow(9, QStringLiteral("利息结算"), created, checked, currency,
                                     moneyText(-interest), 2);
    // The number comes from the contract's id alone, so all interest rows of a contract share it.
    // settleTermination() finds the last settlement by this exact text.
    row.insert("orderNo", QStringLiteral("FI%1").arg(contract.value("id").toInteger()));
    row.insert("targetCurrency", currency);
    row.insert("targetMoney", moneyText(-interest));
    row.insert("mark", "融资利息");
    return row;
}

// The figures to calculate with, as opposed to what the row happens to store. Without a record in
// the currency the result is empty, which callers turn into a principal of 0.
std::optional<RecordFigures> recordFigures(const PeerAccount &account, const QString &currency)
{
    const int i = assetRow(account, currency);
    if (i < 0)
        return std::nullopt;
    const QJsonObject row = account.unitAssets.at(i).toObject();
    RecordFigures f;
    if (isHkd(currency) && !account.positions.isEmpty()) {
        const HkdWork w = workHkd(account);
        // With 1000 of cash, a gain of 100 and 50 frozen the principal is 1050. A position margin
        // of 330 and 20 for pending orders make 350, which leaves 700 available.
        f.principal
            = row.value("realcash").toDouble() + w.holdyk - row.value("frozencash").toDouble();
        f.margin = w.margin + row.value("wtbzj").toDouble();
        f.available = f.principal - f.margin;
        f.workedOut = true;
        return f;
    }
    f.principal = row.value("currentCash").toDouble();
    f.margin = row.value("wccash").toDouble();
    f.available = row.value("fycash").toDouble();
    return f;
}

// Works on copies of the rows, so the stored records stay as booked and the worked-out figures
// can't be counted in again on the next call.
QJsonArray recordsAsShown(const PeerAccount &account)
{
    QJsonArray rows;
    const double level = financingLevel(account);
    for (const QJsonValue &v : account.unitAssets) {
        QJsonObject row = v.toObject();
        const QString currency = row.value("currency").toString();
        if (isHkd(currency)) {
            // Replaced even when there are no positions, so a levelnum stored in the row is not
            // shown.
            row.insert("levelnum", level);
            if (!account.positions.isEmpty()) {
                const HkdWork w = workHkd(account);
                // Can be dereferenced untested: the loop is on a record of this currency, so
                // recordFigures() finds one.
                const RecordFigures f = *recordFigures(account, currency);
                const auto figure
                    = [&row](const char *key) { return row.value(QLatin1String(key)).toDouble(); };
                row.insert("holdyk", w.holdyk);
                row.insert("totalValue", w.value);
                row.insert("totalValuecy", w.boardValue);
                row.insert("wccash", f.margin);
                row.insert("currentCash", f.principal);
                row.insert("fycash", f.available);
                // A principal of 0 shows a rate of 0 instead of dividing by it.
                row.insert("riskRate", f.principal != 0 ? f.margin / f.principal : 0.0);
                // Today's gain leaves out money that merely moved. Frozen cash is already out of
                // the principal, so it is added back, or a hold would look like a loss. From 1000
                // yesterday, a deposit of 200 and a principal of 1230 leave a gain of 30.
                row.insert("todayyk",
                           f.principal - figure("lastdaycash") - figure("todayDeposit")
                               + figure("todayWithdrawal") + figure("frozencash")
                               - figure("lastdayFrozenCash") - figure("transfercash"));
                // The same over the account's whole life: a principal of 1050 with 50 frozen, 800
                // paid in and 100 transferred in gives 1050 − 800 + 50 − 100 = 200.
                row.insert("totalyk",
                           f.principal - figure("netIncome") + figure("frozencash")
                               - figure("totalTransfercash"));
            }
        }
        rows.append(row);
    }
    return rows;
}

void addToRecord(PeerAccount &account, const QString &currency,
                 std::initializer_list<std::pair<const char *, double>> changes)
{
    const int i = assetRow(account, currency);
    // Without a record in this currency the change is dropped and the caller isn't told.
    if (i < 0)
        return;
    QJsonObject row = account.unitAssets.at(i).toObject();
    // The changes are amounts to add, not new values, and a figure the row lacks starts from 0.
    for (const auto &[key, by] : changes) {
        row.insert(QLatin1String(key), row.value(QLatin1String(key)).toDouble() + by);
        toTheCent(row, QLatin1String(key));
    }
    account.unitAssets.replace(i, row);
}

double convertMoney(double amount, const QString &from, const QString &to)
{
    // Without this, the two different rates below would change an amount that needs no conversion.
    if (from == to)
        return cents(amount);
    // Goes by way of HKD: sold at the client's selling rate, then bought at the buying rate of the
    // target. At rates of 7.8 and 1.2, 100 becomes 780 and then 650. The middle sum is not
    // rounded, so only the result loses fractions of a cent.
    const double hkd = amount * StateB::demoRate(marketOfCurrency(from), false);
    return cents(hkd / StateB::demoRate(marketOfCurrency(to), true));
}

// The date is the state's current day; the clock supplies only the time of day.
QString bookingTime(const StateB &b)
{
    return b.currentDay().toString(QStringLiteral("yyyy-MM-dd"))
        + kit::Clock::now().toString(QStringLiteral(" HH:mm:ss"));
}

QString fileDeposit(StateB &b, PeerAccount &account, const QString &currency, double amount,
                    const QString &targetCurrency)
{
    // One id links the request, the deposit entry and the capital-flow row, and
    // decideMoneyRequest() finds all three by the order number made from it. No money is held and
    // no record changes until the deposit is done, so recordsMoved() is not called.
    const qint64 id = b.nextId();
    const QString orderNo = QStringLiteral("CH%1").arg(id);
    account.pendingMoney.append(
        { PeerMoneyRequest::Kind::Deposit, orderNo, currency, amount, targetCurrency });
    // The deposit entries list it as 入账中 until it is credited.
    account.goldenEntries.prepend(
        QJsonObject { { "id", id },
                      { "price", cents(amount) },
                      { "chargeDate", b.businessDay().toString(QStringLiteral("yyyy-MM-dd")) },
                      { "currency", currency },
                      { "orderNo", orderNo },
                      { "status", 2 } });
    QJsonObject row = pendingRow(b, 3, "入金", orderNo, currency, amount, 1);
    row.insert("targetCurrency", targetCurrency);
    account.cashFlows.prepend(row);
    return orderNo;
}

QString fileWithdrawal(StateB &b, PeerAccount &account, const QString &currency, double amount)
{
    // The amount is not compared with the available principal here. The caller has to do that
    // first, or the hold below can take fycash under zero.
    const QString orderNo = QStringLiteral("TX%1").arg(b.nextId());
    // The penalty the dialog quoted now is the one taken when it is done.
    account.pendingMoney.append(
        { PeerMoneyRequest::Kind::Withdrawal, orderNo, currency, amount, currency,
          withdrawalPenalty(withdrawalPenaltyRate(b, account, currency), amount) });
    holdMoney(account, currency, amount);
    QJsonObject row = pendingRow(b, 4, "出金", orderNo, currency, amount, 2);
    row.insert("targetCurrency", currency);
    account.cashFlows.prepend(row);
    recordsMoved(b, account);
    return orderNo;
}

QString fileExchange(StateB &b, PeerAccount &account, const QString &currency, double amount,
                     const QString &remark)
{
    const QString orderNo = QStringLiteral("HH%1").arg(b.nextId());
    // HKD is on one side of each exchange: HKD goes to CNH, and any other currency, USD included,
    // goes to HKD.
    const QString other = isHkd(currency) ? QStringLiteral("CNH") : QStringLiteral("HKD");
    account.pendingMoney.append(
        { PeerMoneyRequest::Kind::Exchange, orderNo, currency, amount, other });
    holdMoney(account, currency, amount);
    QJsonObject row = pendingRow(b, 28, "货币兑换", orderNo, currency, amount, 2);
    row.insert("targetCurrency", other);
    row.insert("mark", remark);
    account.cashFlows.prepend(row);
    recordsMoved(b, account);
    return orderNo;
}

// Settles a pending request as done or refused. An unknown order number returns false, and so does
// one decided before, because the request leaves pendingMoney here; that keeps it from being
// booked twice.
bool decideMoneyRequest(StateB &b, PeerAccount &account, const QString &orderNo, bool done)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < account.pendingMoney.size(); ++i) {
        if (account.pendingMoney.at(i).orderNo == orderNo)
            at = i;
    }
    if (at < 0)
        return false;
    const PeerMoneyRequest request = account.pendingMoney.takeAt(at);
    const double amount = request.amount;
    double credited = 0;
    if (request.kind == PeerMoneyRequest::Kind::Deposit) {
        for (qsizetype i = 0; i < account.goldenEntries.size(); ++i) {
            QJsonObject entry = account.goldenEntries.at(i).toObject();
            if (entry.value("orderNo").toString() != orderNo)
                continue;
            // Takes the entry out of the status 2 that fileDeposit() gave it: 1 when credited, 0
            // when refused.
            entry.insert("status", done ? 1 : 0);
            account.goldenEntries.replace(i, entry);
        }
        if (done)
            credited = convertMoney(amount, request.currency, request.targetCurrency);
    } else {
        // The hold is given back; done, the row then takes the amount out of the cash.
        addToRecord(account, request.currency,
                    { { "frozencash", -amount }, { "currentCash", amount }, { "fycash", amount } });
        // A withdrawal of 100 with a penalty of 2 credits 98. An exchange is converted now, when
        // it is decided, not when it was filed. A refused request credits nothing, and the
        // released hold is its whole effect.
        if (done) {
            credited = request.kind == PeerMoneyRequest::Kind::Withdrawal
                ? cents(amount - request.penalty)
                : convertMoney(amount, request.currency, request.targetCurrency);
        }
    }
    // Must come before the booking: flowMoves() needs the status and targetMoney written here.
    const QJsonObject row = reviewedRow(b, account, request, done, credited);
    // The records move by the row, as every row of the capital flow moves them; a withdrawal's
    // penalty, taken from its amount, by a row of its own.
    if (done)
        bookFlow(account, row, true);
    // With 1000 of cash, a withdrawal of 100 and a penalty of 2, the row above took 98 and this
    // one takes 2, which leaves 900. TX12 gets a penalty row numbered FPTX12.
    if (done && request.kind == PeerMoneyRequest::Kind::Withdrawal && request.penalty > 0)
        bookRow(account,
                penaltyRow(QStringLiteral("FP") + orderNo, request.currency, request.penalty,
                           "提现罚息", bookingTime(b)));
    // A refused deposit notice never touched the records.
    if (done || request.kind != PeerMoneyRequest::Kind::Deposit)
        recordsMoved(b, account);
    return true;
}

double withdrawalPenalty(double rate, double amount)
{
    // Written as "not greater than" so that a NaN, which fails such comparisons, also gives 0.
    if (!(rate > 0) || !(amount > 0) || !std::isfinite(rate))
        return 0;
    // Capped at the amount, so what is paid out can't go below zero: 100 at 0.02 costs 2, at 1.5
    // it costs 100.
    return std::min(cents(amount), cents(rate * amount));
}

// Sums withdrawals not yet decided. Pending exchanges are left out although they are held in
// frozencash too, so this can be less than that figure.
double pendingWithdrawals(const PeerAccount &account, const QString &currency)
{
    double held = 0;
    for (const PeerMoneyRequest &r : account.pendingMoney) {
        if (r.kind == PeerMoneyRequest::Kind::Withdrawal && r.currency == currency)
            held += r.amount;
    }
    return held;
}

// Not clamped: a penalty above the principal gives a negative total.
double TerminationFigures::drawTotal() const { return cents(principal - penalty); }

// Charges the annual rate for the days left unused: 100000 at 6.8% with 73 days to go is 6800 × 73
// / 365 = 1360. On or after the expiry it is 0.
double terminationPenalty(const QJsonObject &contract, const QDate &stopDate)
{
    const double financed = contract.value("enCreditCash").toDouble();
    return cents(financed * yearRateOf(contract) * double(daysLeft(contract, stopDate)) / 365.0);
}

double withdrawalPenaltyRate(const StateB &b, const PeerAccount &account, const QString &currency)
{
    // A rate set on the account overrides the contract, even when it is 0.
    if (account.withdrawalInterest.contains(currency))
        return account.withdrawalInterest.value(currency);
    const std::optional<QJsonObject> contract = contractInForce(account);
    // A contract affects withdrawals in the currency it was financed in and no other.
    if (!contract || contract->value("enCreditCashCurrency").toString() != currency)
        return 0;
    // A fraction of the amount withdrawn, not an annual rate: 6.8% with 73 days left gives 0.0136.
    return yearRateOf(*contract) * double(daysLeft(*contract, b.businessDay())) / 365.0;
}

TerminationFigures terminationFigures(const StateB &b, const PeerAccount &account,
                                      const QJsonObject &contract)
{
    const qint64 id = contract.value("id").toInteger();
    const auto kept = account.terminations.constFind(id);
    // Once settled, the kept figures are returned, so the letter stays the same however the
    // records move later.
    if (kept != account.terminations.constEnd() && kept->settled)
        return { kept->stopDate, kept->principal, kept->penalty };
    TerminationFigures f;
    // Never a day already gone: the day it was asked for, or a later one it is still to end on.
    f.stopDate = kept != account.terminations.constEnd() ? std::max(kept->stopDate, b.businessDay())
                                                         : b.businessDay();
    // An account without an HKD record counts as having a principal of 0. Interest still owed up
    // to the stop day is not yet taken off here; settleTermination() does that.
    f.principal
        = cents(recordFigures(account, QStringLiteral("HKD")).value_or(RecordFigures {}).principal);
    f.penalty = terminationPenalty(contract, f.stopDate);
    return f;
}

// Replaces an earlier entry of the same contract, so applying again restarts from the current
// business day. The contract's own status does not change until confirmTermination().
void applyForTermination(const StateB &b, PeerAccount &account, qint64 contractId)
{
    account.terminations.insert(contractId, PeerTermination { b.businessDay(), false, 0, 0 });
}

namespace {

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// Settles the termination of the contract at `index` at `moment` (see money_books.h).
void settleTermination(StateB &b, PeerAccount &account, int index, const QString &moment)
{
    // The order of steps decides the letter: interest is booked, the principal is noted, then the
    // penalty is booked. From 10000 with interest of 50 and a penalty of 200, the letter keeps
    // 9950 and its drawTotal() is 9750, which is also what the books end with.
    QJsonObject contract = account.financeRecords.at(index).toObject();
    const qint64 id = contract.value("id").toInteger();
    PeerTermination t = account.terminations.value(id, PeerTermination { b.businessDay() });
    // The interest runs from its last settlement (the day the contract took effect when none
    // was made) to the termination day.
    const QString settledKey = QStringLiteral("FI%1").arg(id);
    // If this date can't be read and no interest row supplies one, `from` stays invalid and no
    // interest is charged.
    QDate from
        = QDate::fromString(contract.value("takeEffectDate").toString().left(10), kDayFormat);
    // Looks through the whole flow for the latest settled interest row, without relying on its
    // order. An unreadable createDate sorts below a valid date and so can't displace one.
    for (const QJsonValue &v : std::as_const(account.cashFlows)) {
        const QJsonObject row = v.toObject();
        if (row.value("orderNo").toString() == settledKey && row.value("status").toInt() == 1)
            from = std::max(
                from, QDate::fromString(row.value("createDate").toString().left(10), kDayFormat));
    }
    if (const double interest = financingInterest(contract, from, t.stopDate); interest > 0)
        bookRow(account, interestRow(contract, interest, moment, moment));
    // The letter keeps the principal with the interest taken, and the penalty it takes next.
    t.principal
        = cents(recordFigures(account, QStringLiteral("HKD")).value_or(RecordFigures {}).principal);
    t.penalty = terminationPenalty(contract, t.stopDate);
    t.settled = true;
    t.confirmed = true;
    account.terminations.insert(id, t);
    if (t.penalty > 0) {
        const QString hkd = QStringLiteral("HKD");
        bookRow(
            account,
            penaltyRow(QStringLiteral("FS%1").arg(id), hkd, t.penalty, "融资提前终止罚息", moment));
    }
    // `contract` is a copy and takes effect only once written back below. From then on
    // contractInForce() passes it over, and the leverage it gave falls away.
    contract.insert("statusVal", "stop");
    contract.insert("status", "已终止");
    contract.insert("stopCheckDate", t.stopDate.toString(kDayFormat));
    account.financeRecords.replace(index, contract);
    // The records change with the contract (its financing level) and the money taken.
    recordsMoved(b, account);
}

// The confirmed termination of the contract at `index` waiting for its day, if any.
std::optional<PeerTermination> waiting(const PeerAccount &account, int index)
{
    const QJsonObject contract = account.financeRecords.at(index).toObject();
    if (contract.value("statusVal").toString() != QLatin1String("stopCheck"))
        return std::nullopt;
    const auto kept = account.terminations.constFind(contract.value("id").toInteger());
    // An application that was never confirmed isn't waiting, and neither is one already settled,
    // which keeps it from being charged twice.
    if (kept == account.terminations.constEnd() || !kept->confirmed || kept->settled)
        return std::nullopt;
    return *kept;
}

// A stop day before the current day is due whatever dayUnderWay says, an invalid date included.
// For the current day itself only dayUnderWay can tell that it has begun.
bool dayBegun(const StateB &b, const PeerTermination &t, const QDate &dayUnderWay)
{
    return t.stopDate <= dayUnderWay || t.stopDate < b.currentDay();
}

} // namespace

// Confirms the termination of the contract at `index`, which must be a valid place in
// financeRecords. Without an application on file, the current business day becomes the stop day.
void confirmTermination(StateB &b, PeerAccount &account, int index)
{
    QJsonObject contract = account.financeRecords.at(index).toObject();
    const qint64 id = contract.value("id").toInteger();
    PeerTermination t = account.terminations.value(id, PeerTermination { b.businessDay() });
    // A stop day that passed while the application waited moves up to the business day; a later
    // one is kept.
    t.stopDate = std::max(t.stopDate, b.businessDay());
    t.confirmed = true;
    account.terminations.insert(id, t);
    // Confirmed on a Saturday whose business day is Monday, the termination waits, since Monday is
    // after the current day. On an open day the two are equal and it settles at once.
    if (t.stopDate <= b.currentDay()) {
        settleTermination(b, account, index, bookingTime(b));
        return;
    }
    // A shut day: nothing is booked until the termination day begins.
    contract.insert("statusVal", "stopCheck");
    contract.insert("status", "终止审核中");
    account.financeRecords.replace(index, contract);
}

// Applies the same test as settleDueTerminations() but changes nothing, so it can be asked first
// on a const account.
bool terminationsDue(const StateB &b, const PeerAccount &account, const QDate &dayUnderWay)
{
    for (int i = 0; i < account.financeRecords.size(); ++i) {
        if (const auto t = waiting(account, i); t && dayBegun(b, *t, dayUnderWay))
            return true;
    }
    return false;
}

bool settleDueTerminations(StateB &b, PeerAccount &account, const QDate &dayUnderWay)
{
    bool settled = false;
    // Settling replaces the contract in its place, so the indexes hold throughout the loop, and
    // waiting() no longer returns a contract already dealt with.
    for (int i = 0; i < account.financeRecords.size(); ++i) {
        const auto t = waiting(account, i);
        if (!t || !dayBegun(b, *t, dayUnderWay))
            continue;
        // Dated when its day began: Hong Kong's open.
        const QDateTime start = MarketCalendar::ofType(1).momentOf(t->stopDate, 0);
        settleTermination(b, account, i, start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        settled = true;
    }
    return settled;
}

// Moves cash between two PeerCash balances and lists it in the account's capital flow. It doesn't
// go through bookFlow(), so the currency records stay as they are. Returns the penalty taken.
double transferCash(StateB &b, PeerAccount &account, const QString &currency,
                    const QString &sourceId, PeerCash &from, const QString &targetId, PeerCash &to,
                    double amount, const QJsonValue &mark)
{
    const double penalty = withdrawalPenalty(from.interest, amount);
    // 1000 at an interest of 0.01 costs 10: the source loses 1000 and the target gains 990. The
    // source balance isn't checked here, so the caller must make sure it covers the amount.
    const double credited = cents(amount - penalty);
    from.currentCash = cents(from.currentCash - amount);
    to.currentCash = cents(to.currentCash + credited);
    const QString now = bookingTime(b);
    const QString orderNo = QStringLiteral("NZ%1").arg(b.nextId());
    // The row carries the 990 that arrived. The penalty row below lists the other 10, so the two
    // add up to what left the source.
    QJsonObject row = capitalFlowRow(27, QStringLiteral("内部转账"), now, now, currency,
                                     moneyText(credited), 2);
    row.insert("orderNo", orderNo);
    row.insert("sourceAccount", sourceId);
    row.insert("targetAccount", targetId);
    row.insert("mark", mark);
    account.cashFlows.prepend(row);
    if (penalty > 0) {
        QJsonObject charged
            = penaltyRow(QStringLiteral("FP") + orderNo, currency, penalty, "转账罚息", now);
        // Ties the penalty to the account that paid it, so flowMoves() does not charge it to a
        // different one.
        charged.insert("sourceAccount", sourceId);
        account.cashFlows.prepend(charged);
    }
    recordsMoved(b, account);
    return penalty;
}

} // namespace peer
