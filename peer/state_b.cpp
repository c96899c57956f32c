#include "state_b.h"

#include "kit/clock.h"
#include "ledger.h"
#include "cents.h"
#include "money_books.h"
#include "option_contracts.h"
#include "price_steps.h"
#include "seeded_moments.h"
#include "state_a.h"
#include "trading_day.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <utility>

namespace peer {

namespace {

struct DemoStock
{
    qint64 id;
    const char *code;
    const char *name;
    const char *innerCode;
    const char *marketCode;
    const char *currency;
    int type; // 1 Hong Kong, 2 US, 3 A-share
    int marketType;
    double price;
    double lastPrice;
};

const DemoStock kStocks[] = {
    // The ids, prices and previous closes are those of the instrument list and its quotes: one
    // id and one previous close per instrument everywhere, so that a position's day figures
    // agree with the market's. 600519 is held but not listed; its id is one no listed
    // instrument has, and its market history is pinned to the prices given here as a listed
    // instrument's is to its listed close and last price.
    { 10001, "00700", "騰訊控股", "00700_XHKG", "HK", "HKD", 1, 5, 388.4, 380.2 },
    { 10004, "00939", "建設銀行", "00939_XHKG", "HK", "HKD", 1, 5, 5.61, 5.52 },
    { 20001, "AAPL", "苹果", "AAPL_XNAS", "NASDAQ", "USD", 2, 6, 227.52, 225.0 },
    { 30901, "600519", "贵州茅台", "600519_XSHG", "SH", "CNH", 3, 2, 1688.0, 1671.5 },
    { 30004, "601963", "重庆银行", "601963_XSHG", "SH", "CNH", 3, 2, 7.86, 7.86 },
};

QString dateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// The trading day `n` trading days after `day` (before it for a negative `n`), shut days not
// counted: a pool's term begins and ends on a day the market keeps.
QDate tradingDaysAway(QDate day, int n)
{
    const int step = n < 0 ? -1 : 1;
    for (int left = std::abs(n); left > 0;) {
        day = day.addDays(step);
        if (MarketCalendar::isTradingDay(day))
            --left;
    }
    return day;
}

// `bought` and `sold` are the quantities of today's deals: the day began with
// count - bought + sold held; `boughtValue` what today's buys paid.
QJsonObject positionRow(const DemoStock &s, int count, double avgPrice, int openType, int bought,
                        int sold, double boughtValue = 0)
{
    const double value = s.price * count;
    return QJsonObject {
        { "no", QString::number(s.id) },
        { "contractNo", s.code },
        { "contractName", s.name },
        { "openType", openType },
        { "openTypeStr", openType == 1 ? "多" : "空" },
        { "currentPrice", s.price },
        { "rangeNum", 0.5 },
        { "num", count },
        { "currency", s.currency },
        { "avgPrice", avgPrice },
        { "holdCount", count },
        // A short gains when the price falls (valueAt()).
        { "holdYk", cents((openType == 1 ? 1 : -1) * (s.price - avgPrice) * count) },
        { "availableCount", count },
        { "marketCode", s.marketCode },
        { "totalValue", value },
        { "stockId", s.id },
        { "type", s.type },
        { "innerCode", s.innerCode },
        { "beginCount", count - bought + sold },
        // The cost in HKD at the rate of the opening side: buy for a long, sell for a short.
        { "hkdTotalValue", avgPrice * count * StateB::demoRate(s.type, openType == 1) },
        { "stockType", boardKind(QString::fromUtf8(s.code), s.type) },
        { "marginRate", StateB::ruleFor(s.type).value("marginRate").toDouble() },
        { "lastprice", s.lastPrice },
        { "todaybuyvalue", boughtValue },
    };
}

// A record with nothing in it yet: its money is what the capital flow books into it
// (money_books.h).
QJsonObject unitAsset(const QString &accountNo, const QString &currency)
{
    return QJsonObject {
        { "accountno", accountNo },
        { "currency", currency },
        { "currentCash", 0 },
        // No position is counted in a record of its own currency (the HKD record's margin and
        // values follow the positions: money_books.h), so the cash is all available.
        { "wccash", 0 },
        { "fycash", 0 },
        { "netIncome", 0 },
        { "totalValue", 0 },
        { "totalValuecy", 0 },
        { "riskRate", 0 },
        { "totalyk", 0 },
        { "holdyk", 0 },
        { "todayyk", 0 },
        { "realcash", 0 },
        { "lastdaycash", 0 },
        { "todayDeposit", 0 },
        { "todayWithdrawal", 0 },
        { "wtbzj", 0 },
        { "frozencash", 0 },
        { "levelnum", 0 },
        { "lastdayFrozenCash", 0 },
        { "transfercash", 0 },
        { "totalTransfercash", 0 },
    };
}

// An order of the demo day placed at `time` at `price`: one with something dealt at its deals'
// price, one with nothing dealt away from the market at its time (StateB::seed). `modified` is its
// last change: its latest deal's time for one with something dealt, else (empty) its placing time.
QJsonObject orderRow(qint64 uid, qint64 orderNo, const DemoStock &s, int tradeFlag, int amount,
                     int dealt, const QString &status, const QString &statusStr,
                     const QString &time, double price, const QString &modified = {})
{
    return QJsonObject {
        { "userId", uid },
        { "orderNo", orderNo },
        { "contractNo", s.code },
        { "tradeFlag", tradeFlag },
        { "tradeFlagStr", tradeFlag == 1 ? "买入" : "卖出" },
        { "priceType", 1 },
        { "orderPrice", price },
        { "avgPrice", dealt > 0 ? price : 0.0 },
        { "orderAmount", amount },
        { "dealAmount", dealt },
        { "orderDate", time },
        { "contractName", s.name },
        { "currency", s.currency },
        { "status", status },
        { "statusStr", statusStr },
        { "type", 1 },
        { "typeStr", "限价单" },
        { "marketType", s.marketType },
        { "stockId", s.id },
        { "marketCode", s.marketCode },
        { "innerCode", s.innerCode },
        { "dModifyTime", modified.isEmpty() ? time : modified },
        { "businessType", 1 },
    };
}

// A deal of the demo day at `price`, in the form and with the fee of every deal row
// (ledger.h); a sale realises `yk` (in the instrument's currency).
QJsonObject demoDeal(qint64 dealNo, const DemoStock &s, int tradeFlag, int nums, double price,
                     const QString &time, double yk = 0)
{
    const QJsonObject stock { { "id", s.id },
                              { "code", s.code },
                              { "name", s.name },
                              { "type", s.type },
                              { "innerCode", s.innerCode } };
    return dealRow(dealNo, stock, RowMarket { QString::fromUtf8(s.marketCode), s.marketType },
                   tradeFlag == 1, nums, price, yk, time);
}

// A settled movement shows what reached its target: the currency and the amount credited.
QJsonObject creditedFlowRow(QJsonObject row, const QString &currency, const QString &money)
{
    row.insert("targetCurrency", currency);
    row.insert("targetMoney", money);
    return row;
}

QJsonObject flowRow(int type, const QString &typestr, const QString &date, const QString &currency,
                    const QString &money, int direction)
{
    return capitalFlowRow(type, typestr, date + " 10:15:00", date + " 11:00:00", currency, money,
                          direction);
}

// The demo instruments' market as their history has it before any quote streams: the closes the
// seeded records of the options' money take (as the option routes do; option_contracts.h).
OptionMarket demoMarket()
{
    const auto stock = [](const QString &code) -> const DemoStock * {
        for (const DemoStock &s : kStocks) {
            if (code == QLatin1String(s.innerCode))
                return &s;
        }
        return nullptr;
    };
    const auto series = [stock](const QString &code) -> std::optional<MarketSeries> {
        const DemoStock *s = stock(code);
        if (!s)
            return std::nullopt;
        SeriesInput in;
        in.innerCode = code;
        in.seed = s->id;
        in.calendar = MarketCalendar::ofType(s->type);
        in.anchorDay = MarketSeries::anchorDay();
        in.anchorPreClose = s->lastPrice;
        in.anchorClose = s->price;
        in.asOf = StateA::marketNow();
        in.marketType = s->type;
        return MarketSeries(std::move(in));
    };
    const auto type = [stock](const QString &code) {
        const DemoStock *s = stock(code);
        return s ? s->type : 0;
    };
    return OptionMarket {
        series,
        [series, type](const QString &code) -> std::optional<double> {
            const std::optional<MarketSeries> walk = series(code);
            if (!walk)
                return std::nullopt;
            return onStep(type(code), walk->lastClose());
        },
        type,
        type,
    };
}

// An option contract's own terms on a demo instrument: a call (mType 1) or a put of 1,000,000
// of nominal for three months at a fee rate of 5 %, traded on `tradeDate`; it expires and may be
// exercised as its terms say. Its prices and amounts are worked out whenever it is asked for
// (option_contracts.h); an ended one ended on `stopDate` (at expiry when none is given).
QJsonObject optionRow(qint64 id, const DemoStock &s, int status, const QString &statusStr,
                      int mType, const QDate &tradeDate, const QDate &stopDate = {})
{
    constexpr int kMonths = 3;
    const QDate dueDate = optionExpiry(tradeDate, kMonths);
    const bool ended = status == 5;
    const bool atExpiry = ended && (!stopDate.isValid() || stopDate == dueDate);
    return QJsonObject {
        { "id", id },
        { "marketId", 5 },
        { "ykmoney", "" },
        { "canNominalPrincipal", "" },
        { "canNominalPrice", "" },
        { "canNominalDate", dateText(optionExercisableFrom(tradeDate)) },
        { "buySelldirection", "买入" },
        { "lastPrice", "" },
        { "marketType", s.marketType },
        { "contractNo", QStringLiteral("OTC%1").arg(id) },
        { "mType", mType },
        { "principal", "1000000" },
        { "feeRate", "5%" },
        { "openPrice", s.lastPrice },
        { "price", s.price },
        { "innerCode", s.innerCode },
        { "commodity", s.name },
        { "code", s.code },
        { "dueDate", dateText(dueDate) },
        { "cny", s.currency },
        { "structStr", "香草" },
        { "accountCurrency", "HKD" },
        { "principalCny", s.currency },
        { "optionFeeCurrency", "HKD" },
        { "settlePriceCurrency", s.currency },
        { "optionStyleStr", "美式" },
        { "struct", "1" },
        { "timeLimit", QStringLiteral("%1个月").arg(kMonths) },
        { "tradeDate", dateText(tradeDate) },
        { "optionFee", "" },
        { "optionRate", "5%" },
        { "stopType", ended ? (atExpiry ? 1 : 2) : 0 },
        { "stopTypeStr", ended ? (atExpiry ? "到期" : "已终止") : "" },
        { "stopDate", ended ? dateText(atExpiry ? dueDate : stopDate) : "" },
        { "settleMoney", "" },
        { "file1", "" },
        { "file2", "" },
        { "status", status },
        { "statusStr", statusStr },
        { "isCanNominal", status == 2 ? 1 : 0 },
        { "principalAppleXq", "0" },
        { "optionexerciseList", QJsonArray {} },
        { "checkOptionexerciseList", QJsonValue::Null },
    };
}

// An exercise of `principal` of nominal on `date`, settled in cash; its price and settlement
// follow from the market and the contract (option_contracts.h).
QJsonObject exerciseRow(qint64 id, const QDate &date, const QString &principal)
{
    return QJsonObject {
        { "id", id },
        { "exerciseStyle", "现金交割" },
        { "exerciseDate", dateText(date) },
        { "nominalPrincipal", principal },
        { "exercisePrice", "" },
        { "exerciseClearSum", "" },
        { "HKDsellRate", "" },
        { "remark", "" },
    };
}

// An algorithmic parent of `num` shares at the limit `price`; how far it placed and dealt is
// worked out from its child orders when it is asked for (algoWithProgress()). A Trigger's price
// is one its market reached, for one that has run, or 2 % above its limit, for one that waits.
QJsonObject algoRow(qint64 id, qint64 uid, const DemoStock &s, const QString &algoName,
                    const QString &status, const QString &statusName, const QString &start,
                    const QString &end, double price, int num = 20000, double triggerPrice = 0)
{
    QJsonObject row {
        { "id", id },
        { "uid", uid },
        { "algoName", algoName },
        { "name", s.name },
        { "code", s.code },
        { "innerCode", s.innerCode },
        { "price", QString::number(price, 'f', 2) },
        { "num", QString::number(num) },
        { "tradeType", 1 },
        { "tradeTypeName", "买" },
        { "startTime", start },
        { "endTime", end },
        { "weiTuoRate", "0%" },
        { "cengJiaoRate", "0%" },
        { "status", status },
        { "statusName", statusName },
        { "priceTypeName", "限价" },
        { "createTime", start },
        { "mark", "" },
        { "trigger_condition", QJsonValue::Null },
        { "trigger_price", QJsonValue::Null },
    };
    if (algoName == QLatin1String("Trigger")) {
        row.insert("trigger_condition", ">=");
        row.insert("trigger_price",
                   QString::number(triggerPrice > 0 ? triggerPrice : onStep(s.type, price * 1.02),
                                   'f', 2));
    }
    return row;
}

// A financing contract that took effect on `effect` for `months`: it expires on the day its
// term ends, or the next trading day when the markets are shut then (as an option's expiry).
QJsonObject financeRecord(qint64 id, const QString &accountNo, const QString &statusVal,
                          const QString &status, const QDate &effect, int months)
{
    const bool started
        = statusVal != QLatin1String("applyCheck") && statusVal != QLatin1String("applyFail");
    // Applied for two trading days before it took effect.
    QDate applied = effect;
    for (int days = 0; days < 2;) {
        applied = applied.addDays(-1);
        if (MarketCalendar::isTradingDay(applied))
            ++days;
    }
    return QJsonObject {
        { "id", id },
        { "businessType", "3" },
        { "accountNo", accountNo },
        { "leverRate", "1:2" },
        { "yearRate", "6.8%" },
        { "closeLine", "110%" },
        { "warnLine", "130%" },
        { "effectMonth", QStringLiteral("%1个月").arg(months) },
        { "takeEffectDate", started ? dateText(effect) : "" },
        { "expireDate",
          started ? dateText(MarketCalendar::tradingDayFrom(effect.addMonths(months))) : "" },
        { "status", status },
        { "statusVal", statusVal },
        { "applyDate", dateText(applied) + " 09:30:00" },
        { "enCreditCash", 200000.0 },
        { "enRealCash", "100000" },
        { "enCreditCashCurrency", "HKD" },
        { "enRealCashCurrency", "HKD" },
        { "stopCheckDate", "" },
        { "stopSubmitDate", "" },
        { "changeContractButton", 1 },
        { "stopContractButton", 1 },
        { "renewalType", 1 },
        { "renewalTypeStr", "自动续期" },
    };
}

QJsonArray choices(std::initializer_list<std::pair<const char *, const char *>> items)
{
    QJsonArray list;
    for (const auto &[id, content] : items)
        list.append(QJsonObject { { "ID", id }, { "Content", content } });
    return list;
}

} // namespace

StateB::StateB()
    : today(kit::Clock::now().date())
{
    const DemoStock &hk = kStocks[0];
    const DemoStock &us = kStocks[2];
    const DemoStock &a = kStocks[3];
    // The lending pool's terms run from some trading days back to some trading days ahead of the
    // day the peer starts on.
    pool = QJsonArray {
        QJsonObject { { "stockname", hk.name },
                      { "stockcode", hk.code },
                      { "stockid", hk.id },
                      { "currency", hk.currency },
                      { "totalCredit", 100000 },
                      { "availableCredit", 42000 },
                      { "startdate", dateText(tradingDaysAway(today, -21)) },
                      { "enddate", dateText(tradingDaysAway(today, 42)) },
                      { "innercode", hk.innerCode } },
        QJsonObject { { "stockname", us.name },
                      { "stockcode", us.code },
                      { "stockid", us.id },
                      { "currency", us.currency },
                      { "totalCredit", 5000 },
                      { "availableCredit", 5000 },
                      { "startdate", dateText(tradingDaysAway(today, -7)) },
                      { "enddate", dateText(tradingDaysAway(today, 57)) },
                      { "innercode", us.innerCode } },
        QJsonObject { { "stockname", a.name },
                      { "stockcode", a.code },
                      { "stockid", a.id },
                      { "currency", a.currency },
                      { "totalCredit", 2000 },
                      { "availableCredit", 300 },
                      { "startdate", dateText(tradingDaysAway(today, -4)) },
                      { "enddate", dateText(tradingDaysAway(today, 18)) } },
    };

    for (const DemoStock &s : kStocks) {
        QJsonObject rule = ruleFor(s.type, s.id == 10001 ? 100 : 0);
        tradingRules.insert(QString::number(s.id), rule);
    }

    algoTimeConfig = QJsonObject { { "twaptime", "30" },        { "vwaptime", "60" },
                                   { "triggertime", "5" },      { "twapNumLimit", "10000" },
                                   { "vwapNumLimit", "20000" }, { "triggerNumLimit", "50000" } };

    financeConfig = QJsonObject {
        { "effectMonthList", choices({ { "1", "1个月" }, { "3", "3个月" }, { "6", "6个月" } }) },
        { "levelRateList", choices({ { "2", "1:2" }, { "3", "1:3" }, { "4", "1:4" } }) },
        { "warnLineList", choices({ { "1:2", "130%" }, { "1:3", "125%" }, { "1:4", "120%" } }) },
        { "closeLineList", choices({ { "1:2", "110%" }, { "1:3", "108%" }, { "1:4", "105%" } }) },
    };

    companyBankHtml
        = QStringLiteral("<p>收款银行：香港示范银行</p><p>账户名称：Quorvex Securities Limited</p>"
                         "<p>港币账号：012-345-678901-001</p><p>人民币账号：012-345-678901-002</p>"
                         "<p>SWIFT：DEMOHKHH</p>");

    const auto cities = [](std::initializer_list<std::pair<const char *, int>> items) {
        QJsonArray list;
        for (const auto &[label, value] : items)
            list.append(QJsonObject { { "label", label }, { "value", value } });
        return list;
    };
    areas.insert(
        QStringLiteral("86"),
        QJsonArray {
            QJsonObject { { "label", "广东省" },
                          { "value", 440000 },
                          { "children", cities({ { "广州市", 440100 }, { "深圳市", 440300 } }) } },
            QJsonObject { { "label", "重庆市" },
                          { "value", 500000 },
                          { "children", cities({ { "重庆市", 500100 } }) } },
        });
    // Country 1 (the mainland, a card form's default) has the same provinces.
    areas.insert(QStringLiteral("1"), areas.value(QStringLiteral("86")));
    areas.insert(QStringLiteral("852"),
                 QJsonArray { QJsonObject {
                     { "label", "香港" },
                     { "value", 810000 },
                     { "children", cities({ { "中西区", 810001 }, { "湾仔区", 810002 } }) } } });
}

QString StateB::nextObjectId() { return QStringLiteral("obj-%1").arg(nextId()); }

PeerAccount &StateB::account(qint64 uid, bool organ)
{
    auto it = m_accounts.find(uid);
    if (it == m_accounts.end()) {
        PeerAccount account;
        account.uid = uid;
        seed(account);
        holdSeeded(account);
        // The records' worked-out figures as the books now stand.
        account.unitAssets = recordsAsShown(account);
        it = m_accounts.insert(uid, account);
    }
    if (organ && it->organAccounts.isEmpty())
        seedOrgan(*it);
    if (keepDay)
        keepDay(*it);
    return *it;
}

PeerAccount *StateB::seeded(qint64 uid)
{
    const auto it = m_accounts.find(uid);
    if (it == m_accounts.end())
        return nullptr;
    if (keepDay)
        keepDay(*it);
    return &*it;
}

QList<PeerAccount *> StateB::accounts()
{
    QList<PeerAccount *> out;
    for (PeerAccount &a : m_accounts) {
        if (keepDay)
            keepDay(a);
        out.append(&a);
    }
    return out;
}

double StateB::demoRate(int type, bool buy)
{
    // The demo's published rates (RATE_USD_HKD_STOCK_BUY and the others).
    if (type == 2)
        return buy ? 7.8120 : 7.7680;
    if (type == 3)
        return buy ? 1.0892 : 1.0731;
    return 1;
}

QJsonObject StateB::ruleFor(int type, int lot)
{
    // The ladder is the market's steps (price_steps.h), over Hong Kong's price range.
    const QString ladder = type == 1 ? stepLadder(1, 0.01, 9995) : stepLadder(type, 0, 100000);
    const int hands = lot > 0 ? lot : (type == 1 ? 1000 : (type == 2 ? 1 : 100));
    return QJsonObject {
        { "configId", type },
        { "currency", currencyOfType(type) },
        { "handsnum", hands },
        // The least an order may be is one whole lot.
        { "minValue", hands },
        { "maxvalue", 1000000 },
        { "maxNum", 50000000 },
        { "stockType", type == 3 ? 1 : type },
        { "qifiState", type == 3 ? 1 : 0 },
        { "minUnitStr", ladder },
        { "isTradeTime", 1 },
        { "marginRate", type == 3 ? 0.5 : 0.3 },
        { "kynum", 0 },
    };
}

// The demo day's working orders work on only while the session of their day runs when the
// account is first used (the market's moment): one whose day closed before then ended at that
// close and holds nothing. Those still working hold back what each still has to trade, as an
// order placed now that waits does.
void StateB::holdSeeded(PeerAccount &account)
{
    const QDateTime firstUse = StateA::marketNow();
    for (PeerOrder &order : account.orders) {
        QJsonObject &row = order.row;
        if (!orderWorking(row.value("status").toString()))
            continue;
        const qint64 stockId = row.value("stockId").toInteger();
        const auto stock = std::find_if(std::begin(kStocks), std::end(kStocks),
                                        [&](const DemoStock &s) { return s.id == stockId; });
        if (stock == std::end(kStocks))
            continue;
        const QDateTime placed = momentOfStamp(row.value("orderDate").toString());
        if (placed.isValid()
            && !dayOrderWorksAt(MarketCalendar::ofType(stock->type), placed, firstUse)) {
            endAtClose(row);
            continue;
        }
        holdWorking(*this, account, row.value("orderNo").toInteger(), stockId, stock->type,
                    row.value("innerCode").toString(), row.value("tradeFlag").toInt() == 1,
                    row.value("orderPrice").toDouble(),
                    row.value("orderAmount").toInteger() - row.value("dealAmount").toInteger());
    }
}

void StateB::seed(PeerAccount &account) const
{
    const qint64 uid = account.uid;
    account.accountNo = QStringLiteral("8%1").arg(uid, 7, 10, QLatin1Char('0'));
    const DemoStock &hk = kStocks[0];
    const DemoStock &bank = kStocks[1];
    const DemoStock &us = kStocks[2];
    const DemoStock &a = kStocks[3];
    const DemoStock &cq = kStocks[4];

    // Every row is dated as its market trades: "today" is the market's current trading day up
    // to the moment the account is seeded, "3 days ago" three trading days before it; US times
    // are Hong Kong's, after midnight.
    const QDateTime now = kit::Clock::now();
    const auto moment = [&now](const DemoStock &s, int daysBack, const char *time) {
        return seededMoment(s.type, daysBack, QTime::fromString(QString::fromLatin1(time)), now);
    };
    const auto text = [](const QDateTime &t) { return t.toString("yyyy-MM-dd HH:mm:ss"); };
    const auto dated = [](const QJsonObject &row, qint64 algoId) {
        return PeerOrder { row,
                           QDate::fromString(row.value("orderDate").toString().left(10),
                                             QStringLiteral("yyyy-MM-dd")),
                           algoId };
    };

    // Every price is the market's at its row's time, as the peer's history has it (a seeded
    // row lies before the clock, so the history holds it), on the exchange's steps: a deal is
    // made at the close of the minute it falls in; an order with something dealt is priced at
    // its deals' price, one with nothing dealt 3 % away from that price at its time (a buy
    // under it, a sell over it), as a limit order that waits is.
    const auto historyAt = [this](const DemoStock &s, const QDateTime &asOf) {
        return *seededHistory(QString::fromLatin1(s.innerCode), asOf);
    };
    const auto priceAt = [this](const DemoStock &s, const QDateTime &t) {
        return *seededPriceAt(QString::fromLatin1(s.innerCode), t);
    };
    const auto awayFrom = [](const DemoStock &s, int flag, double price) {
        return onStep(s.type, price * (flag == 1 ? 0.97 : 1.03));
    };
    // A partly dealt order that still works dealt at the highest price its market reached
    // from the time it was placed up to the moment the account is seeded (a sell; a buy at the
    // lowest), in the last minute it stood there: nothing traded past its price after its deal,
    // so its rest has not filled. It is dated at that minute (its time when placed in it).
    struct Resting
    {
        QDateTime order, deal;
        double price = 0;
    };
    const auto resting = [&](const DemoStock &s, int flag, const QDateTime &placed) {
        const QList<SeriesBar> minutes = historyAt(s, now).minutesOfDay();
        Resting r { placed, placed, 0 };
        qsizetype best = -1;
        for (qsizetype i = 0; i < minutes.size(); ++i) {
            const SeriesBar &m = minutes.at(i);
            if (m.end <= placed)
                continue;
            const double p = onStep(s.type, flag == 1 ? m.low : m.high);
            if (best < 0 || (flag == 1 ? p <= r.price : p >= r.price)) {
                best = i;
                r.price = p;
            }
        }
        if (best < 0) {
            r.price = priceAt(s, placed);
            return r;
        }
        const QDateTime end = minutes.at(best).end;
        r.order = std::max(placed, end.addSecs(-60));
        r.deal = std::max(r.order, std::min({ r.order.addSecs(20), end.addSecs(-1), now }));
        return r;
    };

    // The deals: each with the moment its order was placed. The bank's 1,000 sold and 1,500
    // bought work on (the rest of their orders waits), the others ended.
    const struct
    {
        qint64 dealNo, orderNo;
        const DemoStock &stock;
        int flag, nums, daysBack;
        const char *placed, *time;
        bool works;
    } deals[] = {
        { uid * 1000 + 504, uid * 1000 + 12, us, 2, 10, 0, "02:40:57", "02:41:02", false },
        { uid * 1000 + 505, uid * 1000 + 10, bank, 1, 1500, 0, "13:30:18", "13:30:25", true },
        { uid * 1000 + 501, uid * 1000 + 2, bank, 2, 1000, 0, "10:02:40", "10:03:00", true },
        { uid * 1000 + 502, uid * 1000 + 3, us, 1, 10, 0, "00:11:03", "00:11:05", false },
        { uid * 1000 + 503, uid * 1000 + 5, a, 1, 100, 3, "13:45:21", "13:45:30", false },
    };
    struct Dealt
    {
        QDateTime order, deal;
        double price = 0;
    };
    QHash<qint64, Dealt> dealt; // by order number
    for (const auto &d : deals) {
        const QDateTime placed = moment(d.stock, d.daysBack, d.placed);
        if (d.works) {
            const Resting r = resting(d.stock, d.flag, placed);
            dealt.insert(d.orderNo, Dealt { r.order, r.deal, r.price });
            continue;
        }
        const QDateTime t = moment(d.stock, d.daysBack, d.time);
        dealt.insert(d.orderNo, Dealt { placed, t, priceAt(d.stock, t) });
    }
    const auto dealOf = [&dealt, uid](int n) { return dealt.value(uid * 1000 + n); };

    // The bank and US positions moved with today's deals below (the bank 1,000 sold and
    // 1,500 bought, the US 10 bought and 10 sold); what a position bought and sold today is its
    // day's.
    const auto hold = [&account](const DemoStock &s, int count, double avgPrice, int openType,
                                 int bought, int sold, double boughtValue, double soldValue) {
        const QJsonObject row
            = positionRow(s, count, avgPrice, openType, bought, sold, boughtValue);
        account.positions.append(row);
        if (sold > 0)
            account.positionDays[positionDayKey(row)].soldValue = soldValue;
    };
    hold(hk, 500, 350.2, 1, 0, 0, 0, 0);
    hold(bank, 10000, 5.3, 1, 1500, 1000, dealOf(10).price * 1500, dealOf(2).price * 1000);
    hold(us, 50, 180.0, 1, 10, 10, dealOf(3).price * 10, dealOf(12).price * 10);
    // 贵州茅台's 100 are the ones bought three days back (the deal below), at its price.
    hold(a, 100, dealOf(5).price, 1, 0, 0, 0, 0);
    hold(cq, 2000, 8.1, 2, 0, 0, 0, 0);
    // The records: HKD and CNH, which 我的 shows, and a USD one the asset list carries with
    // nothing in it (a deposit of USD is credited in HKD or CNH; a US deal is booked in HKD).
    account.unitAssets
        = QJsonArray { unitAsset(account.accountNo, "HKD"), unitAsset(account.accountNo, "USD"),
                       unitAsset(account.accountNo, "CNH") };

    // Records of the account (money, statements, contracts) fall on Hong Kong's trading days.
    const auto hkDate
        = [&now](int daysBack) { return seededMoment(1, daysBack, QTime(11, 0), now).date(); };
    const auto hkDay = [&hkDate](int daysBack) { return dateText(hkDate(daysBack)); };
    // An order with something dealt, at its deals' price, last changed by its deal.
    const auto dealtOrder = [&](qint64 no, const DemoStock &s, int flag, int amount, int count,
                                const char *status, const char *statusStr) {
        const Dealt &d = dealt[no];
        return orderRow(uid, no, s, flag, amount, count, QString::fromUtf8(status),
                        QString::fromUtf8(statusStr), text(d.order), d.price, text(d.deal));
    };
    // One with nothing dealt, away from the market at its time.
    const auto waitingOrder = [&](qint64 no, const DemoStock &s, int flag, int amount,
                                  const char *status, const char *statusStr, int daysBack,
                                  const char *time) {
        const QDateTime t = moment(s, daysBack, time);
        return orderRow(uid, no, s, flag, amount, 0, QString::fromUtf8(status),
                        QString::fromUtf8(statusStr), text(t), awayFrom(s, flag, priceAt(s, t)));
    };
    const qint64 o = uid * 1000;
    account.orders = {
        dated(waitingOrder(o + 1, hk, 1, 500, "1", "已报", 0, "09:35:12"), 0),
        dated(dealtOrder(o + 2, bank, 2, 2000, 1000, "3", "部成"), 0),
        dated(dealtOrder(o + 3, us, 1, 10, 10, "7", "已成"), 0),
        dated(waitingOrder(o + 4, hk, 1, 100, "1", "已报", 0, "10:30:00"), 7001),
        // The Trigger below: it bought its 100 shares once the price reached its trigger.
        dated(dealtOrder(o + 5, a, 1, 100, 100, "7", "已成"), 7003),
        dated(waitingOrder(o + 6, cq, 2, 2000, "8", "已撤", 3, "14:01:10"), 0),
        // Today's orders in the remaining states: working (2, 4, 6), refused (5), cancelled
        // (8, 9).
        dated(waitingOrder(o + 7, us, 1, 20, "2", "正报", 0, "01:05:31"), 0),
        dated(waitingOrder(o + 8, a, 2, 100, "4", "待撤", 0, "11:20:09"), 0),
        dated(waitingOrder(o + 9, hk, 1, 300, "5", "废单", 0, "13:02:44"), 0),
        dated(dealtOrder(o + 10, bank, 1, 4000, 1500, "6", "部成待撤"), 0),
        dated(waitingOrder(o + 11, hk, 2, 200, "8", "已撤", 0, "14:10:02"), 0),
        dated(dealtOrder(o + 12, us, 2, 30, 10, "9", "部撤"), 0),
    };

    // Every order with something dealt has its deals, each with its fee and capital-flow rows.
    // A sale realises its proceeds at the selling rate less the cost of the shares sold at the
    // position's average then, at the buying rate it was booked at (ledger.h): the US shares
    // were sold after the day's buy, at the average held now; 建設銀行's 1,000 sold before the
    // 1,500 were bought at the average of the 8,500 held after the sale, after them at the
    // average held now.
    const auto saleRealised = [](const DemoStock &s, int nums, double price, double avgPrice) {
        return realisedHkd(s.type, nums, price, avgPrice * nums * demoRate(s.type, true));
    };
    const double bankAvgAtSale = dealOf(2).deal < dealOf(10).deal
        ? (5.3 * 10000 - dealOf(10).price * 1500) / 8500
        : 5.3;
    // Every movement of the account's money is a row of its capital flow, and the records are
    // their sums (money_books.h): the rows are gathered here and booked at the end.
    QJsonArray ledger;
    for (const auto &d : deals) {
        const Dealt &made = dealt[d.orderNo];
        double realised = 0;
        if (d.flag == 2)
            realised = saleRealised(d.stock, d.nums, made.price,
                                    &d.stock == &bank ? bankAvgAtSale : 180.0);
        const QJsonObject deal
            = demoDeal(d.dealNo, d.stock, d.flag, d.nums, made.price, text(made.deal),
                       realised / demoRate(d.stock.type, false));
        account.deals.append(deal);
        for (const QJsonValue &flow : dealFlowRows(deal, d.orderNo, realised))
            ledger.append(flow);
        // Today's count in their positions' day.
        if (d.daysBack == 0) {
            const QJsonObject row = positionRow(d.stock, 0, 0, 1, 0, 0);
            account.positionDays[positionDayKey(row)].fees += dealDayFees(deal, realised);
        }
    }

    const QString d5 = hkDay(3);
    const QString d12 = hkDay(8);
    const QString d20 = hkDay(14);
    // The account was opened 200 trading days back (before every other movement, and inside the
    // year the capital flow's dates reach) with a deposit in each currency; then one of HKD
    // credited three days back (in the capital flow's first range), and one of CNH noticed
    // yesterday and still under review (money_books.h).
    const QString opened = dateText(hkDate(200));
    const QString credited = QStringLiteral("CH%1").arg(uid * 10 + 1);
    const QString crediting = QStringLiteral("CH%1").arg(uid * 10 + 2);
    const QString openedHkd = QStringLiteral("CH%1").arg(uid * 10 + 3);
    const QString openedCnh = QStringLiteral("CH%1").arg(uid * 10 + 4);
    const auto entry = [](qint64 id, double price, const QString &date, const char *currency,
                          const QString &orderNo, int status) {
        return QJsonObject { { "id", id },           { "price", price },
                             { "chargeDate", date }, { "currency", currency },
                             { "orderNo", orderNo }, { "status", status } };
    };
    account.goldenEntries = QJsonArray {
        entry(uid * 10 + 2, 20000.0, hkDay(1), "CNH", crediting, 2),
        entry(uid * 10 + 1, 100000.0, d5, "HKD", credited, 1),
        entry(uid * 10 + 4, 470000.0, opened, "CNH", openedCnh, 1),
        entry(uid * 10 + 3, 2050000.0, opened, "HKD", openedHkd, 1),
    };
    account.pendingMoney.append(
        { PeerMoneyRequest::Kind::Deposit, crediting, "CNH", 20000.0, "CNH" });

    const auto deposit
        = [](const QString &date, const char *currency, double amount, const QString &orderNo) {
              const QString money = moneyText(amount);
              QJsonObject row = creditedFlowRow(flowRow(3, "入金", date, currency, money, 1),
                                                QString::fromLatin1(currency), money);
              row.insert("orderNo", orderNo);
              return row;
          };
    QJsonObject noticed = flowRow(3, "入金", hkDay(1), "CNH", "20000.00", 1);
    noticed.insert("orderNo", crediting);
    noticed.insert("status", 0);
    noticed.insert("statusStr", "审核中");
    noticed.insert("checkdate", QJsonValue::Null);
    noticed.insert("targetCurrency", "CNH");
    // A transfer into the account from the client's account of another business.
    QJsonObject transferred = flowRow(0, "资金调拨", d20, "CNH", "5000.00", 1);
    transferred.insert("sourceAccount", QStringLiteral("9") + account.accountNo.mid(1));
    transferred.insert("targetAccount", account.accountNo);
    QJsonObject tax = flowRow(102, "股息税", d12, "HKD", "80.00", 2);
    tax.insert("targetMoney", "80.00");
    tax.insert("targetCurrency", "HKD");
    for (const QJsonObject &row : {
             noticed,
             deposit(opened, "HKD", 2050000.0, openedHkd),
             deposit(opened, "CNH", 470000.0, openedCnh),
             deposit(d5, "HKD", 100000.0, credited),
             creditedFlowRow(flowRow(4, "出金", d12, "HKD", "20000.00", 2), "HKD", "20000.00"),
             // Sold at the offering rate of the demo day's rates.
             creditedFlowRow(flowRow(28, "货币兑换", d12, "HKD", "7800.00", 2), "CNH",
                             moneyText(convertMoney(7800.0, "HKD", "CNH"))),
             transferred,
             tax,
         })
        ledger.append(row);

    for (int i = 1; i <= 3; ++i) {
        const QString date = hkDay(i);
        account.statements.append(
            QJsonObject { { "date", date },
                          { "name", QStringLiteral("日结单 %1").arg(date) },
                          { "url", QStringLiteral("statements/%1.pdf").arg(date) } });
    }

    account.bankCards = QJsonArray {
        QJsonObject { { "cardNo", "6222 **** **** 1234" },
                      { "cardNoEdit", "6222021234561234" },
                      { "bankName", "示范银行" },
                      { "cardType", "储蓄卡" },
                      { "logo", "{peer}PeerAssets/card-logo.png" },
                      { "backImg", "" },
                      { "id", uid * 100 + 1 },
                      { "bankCode", "SFYH" },
                      { "province", "440000" },
                      { "country", "86" },
                      { "city", "440300" },
                      { "branchName", "深圳分行" } },
        QJsonObject { { "cardNo", "**** 5678" },
                      { "cardNoEdit", "HK005678" },
                      { "bankName", "其他银行" },
                      { "id", uid * 100 + 2 },
                      { "bankCode", "QTYH" },
                      { "branchName", "香港其他银行 皇后大道中1号" } },
    };
    // Option contracts: one in force with an exercise made, one with an exercise under review,
    // two awaiting their agreement or their review, and three ended (two at expiry, one ended
    // early this week, which the ended list's default week shows). An exercise falls on a
    // trading day from its contract's exercisable date on, before today.
    const qint64 optionBase = uid * 100 + 60;
    const auto exerciseDay = [&hkDate](const QJsonObject &contract, int daysBack) {
        return std::max(hkDate(daysBack),
                        QDate::fromString(contract.value("canNominalDate").toString(),
                                          QStringLiteral("yyyy-MM-dd")));
    };
    QJsonObject inForce = optionRow(optionBase + 1, hk, 2, "生效中", 1, hkDate(27));
    inForce.insert(
        "optionexerciseList",
        QJsonArray { exerciseRow(optionBase * 10 + 1, exerciseDay(inForce, 3), "200000") });
    QJsonObject reviewing = optionRow(optionBase + 2, us, 7, "行权审核中", 2, hkDate(40));
    reviewing.insert("checkOptionexerciseList",
                     exerciseRow(optionBase * 10 + 2, exerciseDay(reviewing, 1), "100000"));
    account.currentOptions
        = QJsonArray { inForce, reviewing,
                       optionRow(optionBase + 3, a, 6, "待签署协议", 1, hkDate(1)),
                       optionRow(optionBase + 4, hk, 1, "待审核", 2, hkDate(0)) };
    account.endedOptions = QJsonArray {
        optionRow(optionBase + 5, bank, 5, "已结束", 1, hkDate(80)),
        optionRow(optionBase + 6, us, 5, "已结束", 2, hkDate(135)),
        optionRow(optionBase + 7, hk, 5, "已结束", 1, hkDate(2), hkDate(1)),
    };
    // The money they moved: each fee and each settlement on its day.
    QJsonArray contracts = account.currentOptions;
    for (const QJsonValue &v : std::as_const(account.endedOptions))
        contracts.append(v);
    OptionFigures seededFigures(demoMarket());
    for (const OptionFlow &flow : seededFigures.flows(contracts)) {
        const bool fee = flow.type == 26;
        const QString money = moneyText(flow.hkd);
        ledger.append(creditedFlowRow(flowRow(flow.type, fee ? "期权费" : "期权收入",
                                              dateText(flow.date), "HKD", money, fee ? 2 : 1),
                                      "HKD", money));
    }

    // The running TWAP started with its first slice (the order of 10:30 above), the whole of
    // it (its schedule asks for no more before its last interval: algo_orders.h).
    const QDateTime twap = seededMoment(hk.type, 0, QTime(10, 30), now);
    const QDateTime vwap = seededMoment(us.type, 0, QTime(0, 45), now);
    const QDateTime trigger = seededMoment(a.type, 3, QTime(9, 31), now);
    // Their limits: the running TWAP's its slice's, the paused VWAP's 3 % under its market at
    // its start (as a buy that waits), the Trigger's the price it bought at.
    const double twapPrice = account.orders.at(3).row.value("orderPrice").toDouble();
    account.algoOrders = QJsonArray {
        algoRow(uid * 10 + 7001, 7001, hk, "TWAP", "1", "执行中", text(twap),
                text(twap.addSecs(5 * 3600)), twapPrice, 100),
        algoRow(uid * 10 + 7002, 7002, us, "VWAP", "2", "已暂停", text(vwap),
                text(vwap.addSecs(2 * 3600)), awayFrom(us, 1, priceAt(us, vwap))),
        algoRow(uid * 10 + 7003, 7003, a, "Trigger", "3", "已完成", text(trigger),
                text(trigger.addSecs(5 * 3600 + 26 * 60)), dealOf(5).price, 100, dealOf(5).price),
    };

    // Contracts start on Hong Kong's trading days: the one in force some four weeks ago, the
    // ended one (a month's term) about seven months ago, terminated early ten trading days in.
    QJsonObject ended
        = financeRecord(endedFinanceId(uid), account.accountNo, "stop", "已终止", hkDate(140), 1);
    const QDate endedOn = hkDate(130);
    ended.insert("stopSubmitDate", dateText(endedOn) + " 11:00:00");
    ended.insert("stopCheckDate", dateText(endedOn));
    const QJsonObject financed
        = financeRecord(effectFinanceId(uid), account.accountNo, "effect", "生效中", hkDate(14), 3);
    account.financeRecords = QJsonArray { financed, ended };
    // Their interest (money_books.h): the one in force's from the day it took effect to its
    // settlement three days back; the ended one's to its end, with the penalty its letter
    // states.
    const auto interestOn = [&](const QJsonObject &contract, const QDate &from, const QDate &to) {
        const QString at = dateText(to) + QStringLiteral(" 11:00:00");
        return interestRow(contract, financingInterest(contract, from, to), at, at);
    };
    ledger.append(interestOn(financed, hkDate(14), hkDate(3)));
    ledger.append(interestOn(ended, hkDate(140), endedOn));
    const double penalty = terminationPenalty(ended, endedOn);
    QJsonObject charged
        = creditedFlowRow(flowRow(9, "利息结算", dateText(endedOn), "HKD", moneyText(-penalty), 2),
                          "HKD", moneyText(-penalty));
    charged.insert("orderNo", QStringLiteral("FS%1").arg(endedFinanceId(uid)));
    charged.insert("mark", "融资提前终止罚息");
    ledger.append(charged);

    // The capital flow newest first; the records are its sums.
    QList<QJsonObject> rows;
    for (const QJsonValue &v : std::as_const(ledger))
        rows.append(v.toObject());
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &x, const QJsonObject &y) {
        return x.value("createDate").toString() > y.value("createDate").toString();
    });
    // The ended contract's letter states the HKD cash as it stood when it ended, with the
    // interest settled with it taken and before its penalty, as a termination settles.
    double cashAtEnd = 0;
    const QString penaltyNo = charged.value("orderNo").toString();
    const QString endedAt = dateText(endedOn) + QStringLiteral(" 11:00:00"); // its interest's
    for (const QJsonObject &row : std::as_const(rows)) {
        account.cashFlows.append(row);
        // None of the seeded deposits, withdrawals or transfers falls on the day under way.
        bookFlow(account, row, false);
        if (row.value("createDate").toString() <= endedAt
            && row.value("orderNo").toString() != penaltyNo) {
            for (const FlowMove &move : flowMoves(row, account.accountNo)) {
                if (move.currency == QLatin1String("HKD"))
                    cashAtEnd += move.amount;
            }
        }
    }
    account.terminations.insert(endedFinanceId(uid),
                                PeerTermination { endedOn, true, cents(cashAtEnd), penalty });
    // The principal at yesterday's close (trading_day.h), so that the account's day figure is
    // the day's move and not the whole gain; a record without positions stood at its cash.
    for (qsizetype i = 0; i < account.unitAssets.size(); ++i) {
        QJsonObject record = account.unitAssets.at(i).toObject();
        record.insert("lastdaycash",
                      record.value("currency").toString() == QLatin1String("HKD")
                          ? principalAtClose(account)
                          : record.value("realcash").toDouble());
        account.unitAssets.replace(i, record);
    }
}

void StateB::seedOrgan(PeerAccount &account) const
{
    const qint64 uid = account.uid;
    PeerOrganAccount main { uid * 10 + 1, QStringLiteral("ORG%1A").arg(uid), "总账户", {} };
    main.cash.insert("HKD", PeerCash { 600000.0, 0.0 });
    main.cash.insert("CNH", PeerCash { 120000.0, 0.001 });
    PeerOrganAccount sub { uid * 10 + 2, QStringLiteral("ORG%1B").arg(uid), "子账户一", {} };
    sub.cash.insert("HKD", PeerCash { 50000.0, 0.0 });
    sub.cash.insert("CNH", PeerCash { 0.0, 0.0 });
    account.organAccounts = { main, sub };
    account.organBankCards = QJsonArray { QJsonObject { { "cardNo", "**** 9012" },
                                                        { "cardNoEdit", "012-888-9012" },
                                                        { "bankName", "示范银行" },
                                                        { "id", uid * 100 + 50 },
                                                        { "bankUser", "示范机构有限公司" },
                                                        { "bankAccount", "示范机构有限公司" },
                                                        { "swiftCode", "DEMOHKHH" },
                                                        { "pathCode", "012" },
                                                        { "bankAddress", "香港中环示范大厦" } } };
}

QString uploadKind(const QString &fileName, const QByteArray &bytes)
{
    // Receipt pictures travel under a generated ".jpg" name whatever their format, so a
    // picture name accepts either picture format; a PDF must be named so.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const bool pictureName = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
        || suffix == QLatin1String("png");
    if (pictureName && bytes.startsWith(QByteArray("\xFF\xD8\xFF", 3)))
        return QStringLiteral("jpg");
    if (pictureName && bytes.startsWith(QByteArray("\x89PNG\r\n\x1A\n", 8)))
        return QStringLiteral("png");
    if (suffix == QLatin1String("pdf") && bytes.startsWith("%PDF-"))
        return QStringLiteral("pdf");
    return {};
}

QDate StateB::currentDay() const { return std::max(today, kit::Clock::now().date()); }

QDate StateB::businessDay() const { return MarketCalendar::tradingDayFrom(currentDay()); }

std::optional<MarketSeries> StateB::seededHistory(const QString &innerCode,
                                                  const QDateTime &asOf) const
{
    const auto s = std::find_if(std::begin(kStocks), std::end(kStocks), [&](const DemoStock &d) {
        return innerCode == QLatin1String(d.innerCode);
    });
    if (s == std::end(kStocks))
        return std::nullopt;
    if (history) {
        if (std::optional<MarketSeries> h = history(innerCode, asOf))
            return h;
    }
    SeriesInput in;
    in.innerCode = innerCode;
    in.seed = s->id;
    in.calendar = MarketCalendar::ofType(s->type);
    in.anchorDay = MarketSeries::anchorDay();
    in.anchorPreClose = s->lastPrice;
    in.anchorClose = s->price;
    in.asOf = asOf;
    in.marketType = s->type;
    return MarketSeries(std::move(in));
}

std::optional<double> StateB::seededPriceAt(const QString &innerCode, const QDateTime &t) const
{
    const std::optional<MarketSeries> series = seededHistory(innerCode, t);
    const std::optional<HeldInstrument> held = heldInstrument(innerCode);
    if (!series || !held)
        return std::nullopt;
    const QList<SeriesBar> minutes = series->minutesOfDay();
    return onStep(held->type, minutes.isEmpty() ? series->preClose() : minutes.last().close);
}

std::optional<StateB::HeldInstrument> StateB::heldInstrument(const QString &innerCode)
{
    for (const DemoStock &s : kStocks) {
        if (innerCode == QLatin1String(s.innerCode))
            return HeldInstrument { s.id, s.type, s.price, s.lastPrice };
    }
    return std::nullopt;
}

} // namespace peer
