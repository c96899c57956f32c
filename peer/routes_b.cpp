/*
 * Answers requests on a logged-in user's account: holdings, orders, deals, money movements,
 * options, algorithmic orders, bank cards and financing contracts. withSession finds the user by
 * token in StateA and the matching PeerAccount in StateB, then gives the handler a Body that reads
 * the request and keeps the first broken rule. After the handler has run, a broken rule replaces
 * its reply, so handlers test b.ok() before they change state and then leave with an empty
 * refuse(). Routes that pay out of the account's own record call markToMarket before they read its
 * figures. Accepted requests are booked through the money books, and several are also kept as
 * received on the account.
 */
#include "routes_b.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>
#include <optional>

#include "algo_orders.h"
#include "bank_card_modes.h"
#include "cents.h"
#include "finance_record_modes.h"
#include "ledger.h"
#include "money_books.h"
#include "option_contracts.h"
#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"
#include "time_order.h"
#include "trade_booking.h"
#include "trading_day.h"

namespace peer {
namespace {

// The code of refusals in these routes, sent as text. Only a lost session answers with another
// one, "000002".
const QString kRoutesBBadRequest = QStringLiteral("1");

// The checks of one request body; the first broken rule becomes the refusal's message.
class Body
{
public:
    explicit Body(const QJsonObject &json)
        : m_json(json)
    { }

    // True while no rule has been broken. Handlers call this before they change anything, since
    // neither a failed read nor require() stops them.
    bool ok() const { return m_error.isEmpty(); }
    PeerReply refusal() const { return PeerReply::envelope(kRoutesBBadRequest, m_error); }

    // A key sent as null counts as not sent, in line with the optional readers below.
    bool has(const QString &key) const
    {
        return m_json.contains(key) && !m_json.value(key).isNull();
    }

    QString text(const QString &key)
    {
        const QJsonValue v = m_json.value(key);
        // The comma operator records the failure and then yields empty text as the result. Text
        // that is present but empty passes.
        if (!v.isString())
            return fail(key, QStringLiteral("text")), QString();
        return v.toString();
    }
    // Text or null; nullopt for null or absent.
    std::optional<QString> optionalText(const QString &key)
    {
        const QJsonValue v = m_json.value(key);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        // A value of another kind, such as the number 5, is a broken rule and not an absent one:
        // the failure is recorded and the optional holds empty text.
        return text(key);
    }
    qint64 integer(const QString &key)
    {
        const QJsonValue v = m_json.value(key);
        if (!v.isDouble() || std::trunc(v.toDouble()) != v.toDouble())
            return fail(key, QStringLiteral("integer")), 0;
        return qint64(v.toDouble());
    }
    // Absent and null give nothing and break no rule. A value that is there must still be a whole
    // number.
    std::optional<qint64> optionalInteger(const QString &key)
    {
        const QJsonValue v = m_json.value(key);
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        return integer(key);
    }
    // Sets no limits on sign or size; a caller that needs a positive number or whole cents adds
    // its own rules, as the transfer route does.
    double number(const QString &key)
    {
        const QJsonValue v = m_json.value(key);
        if (!v.isDouble())
            return fail(key, QStringLiteral("number")), 0;
        return v.toDouble();
    }
    // An amount of money sent as a number or as decimal text; must be positive, in whole cents
    // exactly as written (text as sent, a number as its shortest text), and is taken to the cent.
    double amount(const QString &key)
    {
        const QJsonValue v = m_json.value(key);
        double value = 0;
        // This local hides the method ok() for the rest of the function. It tells only whether
        // this value could be read, not whether earlier fields were good.
        bool ok = v.isDouble();
        if (ok)
            value = v.toDouble();
        else if (v.isString())
            value = v.toString().trimmed().toDouble(&ok);
        // Text such as "inf" or "nan" converts to a double without an error, so finiteness is
        // tested separately. Zero is refused along with negative amounts.
        if (!ok || !std::isfinite(value) || value <= 0)
            return fail(key, QStringLiteral("positive amount")), 0;
        // Text is judged as it was typed, because its double may be only the nearest value to it.
        // This only records the broken rule: the function still returns an amount, and the caller
        // must test ok() before using it.
        require(v.isString() ? wholeCentsText(v.toString()) : wholeCents(value),
                pastTheCentMessage());
        return cents(value);
    }
    QDate date(const QString &key)
    {
        // The format is strict and the day must exist, so "2023-02-30" gives an invalid date.
        const QDate d = QDate::fromString(text(key), QStringLiteral("yyyy-MM-dd"));
        // When the key is missing, text() has already recorded that, and the message about the
        // format is not tried on top of it.
        if (ok() && !d.isValid())
            fail(key, QStringLiteral("date yyyy-MM-dd"));
        return d;
    }
    // The refusal lists the permitted values, for example "HKD|CNH". An empty text passes only
    // when the list itself contains one, as the option status filter does.
    QString oneOf(const QString &key, const QStringList &values)
    {
        const QString v = text(key);
        if (ok() && !values.contains(v))
            fail(key, values.join(QLatin1Char('|')));
        return v;
    }
    // For rules that concern more than a field's kind. Once something is broken later calls do
    // nothing, so the order of the calls decides which message the client sees. It does not leave
    // the handler.
    void require(bool condition, const QString &message)
    {
        if (ok() && !condition)
            m_error = message;
    }

private:
    // Builds the message for a field of the wrong kind. Like require(), it leaves an earlier
    // message in place.
    void fail(const QString &key, const QString &expected)
    {
        if (ok())
            m_error = QStringLiteral("参数错误：%1 应为 %2").arg(key, expected);
    }

    // A reference and not a copy: the request must outlive this object, as it does in withSession,
    // where both last for one call.
    const QJsonObject &m_json;
    QString m_error;
};

using Handler = std::function<PeerReply(const PeerRequest &, DemoUser &, PeerAccount &, Body &)>;

// Wraps a route: the session token must belong to a user; a refusal of the body ends it.
PeerServer::Handler withSession(PeerServer &server, Handler handler)
{
    // The closure keeps a copy of the handler but only a reference to the server, which must
    // therefore outlive the routes registered on it.
    return [&server, handler](const PeerRequest &request) {
        QString token = request.json.value(QStringLiteral("token")).toString();
        // A multipart request carries its token as a part and not in JSON. When such a part is
        // there it wins over a JSON token.
        if (const PeerPart *part = request.part(QStringLiteral("token")))
            token = QString::fromUtf8(part->data);
        DemoUser *user = server.state<StateA>().userByToken(token);
        if (!user)
            return PeerReply::envelope(QStringLiteral("000002"),
                                       QStringLiteral("登录已失效，请重新登录"));
        // The account belongs to the user's id. The second argument is true for an institution,
        // which is any user whose organUserType is not 0.
        PeerAccount &account = server.state<StateB>().account(user->id, user->organUserType != 0);
        Body body(request.json);
        PeerReply reply = handler(request, *user, account, body);
        // The broken rule outweighs the handler's own reply, so a handler may return
        // refuse(QString()) once b.ok() is false: that empty message is replaced here.
        return body.ok() ? reply : body.refusal();
    };
}

PeerReply ok(const QJsonValue &data, const QString &msg = QStringLiteral("success"))
{
    return PeerReply::okJson(data, msg);
}

// For refusals that Body does not know of, such as too little money. With empty text it is just a
// way out after a broken rule.
PeerReply refuse(const QString &msg) { return PeerReply::envelope(kRoutesBBadRequest, msg); }

// Takes the first ten characters, so a plain day and a day followed by a time both work. Anything
// else gives an invalid date.
QDate dateOf(const QString &dateTime)
{
    return QDate::fromString(dateTime.left(10), QStringLiteral("yyyy-MM-dd"));
}

// No search text, or an empty one, lets each row through. Otherwise one key that contains the text
// in any letter case is enough. A field stored as a number reads as empty text here and so is not
// found by its digits.
bool matches(const QJsonObject &row, const QStringList &keys, const std::optional<QString> &search)
{
    if (!search || search->isEmpty())
        return true;
    for (const QString &key : keys) {
        if (row.value(key).toString().contains(*search, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Keeps the order of the rows and counts both end days as inside. A bound that is not a valid date
// leaves its side open. The test in `keep` is asked only of rows whose day fits.
QJsonArray rowsBetween(const QJsonArray &rows, const QString &dateKey, const QDate &from,
                       const QDate &to, const std::function<bool(const QJsonObject &)> &keep)
{
    QJsonArray out;
    for (const QJsonValue &v : rows) {
        const QJsonObject row = v.toObject();
        const QDate d = dateOf(row.value(dateKey).toString());
        if ((!from.isValid() || d >= from) && (!to.isValid() || d <= to) && keep(row))
            out.append(row);
    }
    return out;
}

// True for a valid day inside [from, to]; an invalid bound leaves that side open.
bool inRange(const QDate &day, const QDate &from, const QDate &to)
{
    return day.isValid() && (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
}

int indexOf(const QJsonArray &rows, const QString &key, const QJsonValue &value)
{
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonValue v = rows.at(i).toObject().value(key);
        // Compares numbers by value as well, so that an id stored as an integer is found by
        // callers that pass a double. The first match wins.
        if (v == value || (v.isDouble() && value.isDouble() && v.toDouble() == value.toDouble()))
            return i;
    }
    return -1;
}

// The currencies accepted for withdrawals, exchanges, transfers and as the target of a deposit. A
// deposit may be paid in USD, but it is credited in one of these.
const QStringList kCurrencies { QStringLiteral("HKD"), QStringLiteral("CNH") };

// --- positions, orders, deals, pool, algorithmic orders ----------------------------------

void installTradeInfo(PeerServer &peer)
{
    peer.route("POST", "FinanceAppAPI/stock/queryStockHolding",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   // If the field is missing, integer() breaks the rule first and this require()
                   // then stays silent, so the client reads about the missing number and not about
                   // its value.
                   b.require(b.integer("todayyk") == 1, "todayyk 应为 1");
                   const qint64 push = b.integer("ispush");
                   b.require(push == 0 || push == 1, "ispush 应为 0 或 1");
                   // Every position at the market's last price, also while no quote streams
                   // (a break, the night, a weekend).
                   markToMarket(peer.state<StateA>(), a);
                   return ok(a.positions);
               }));
    peer.route("POST", "FinanceAppAPI/cash/queryUnitAssetsList",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &a, Body &) {
                   // The record figures depend on the positions' prices, so the prices are brought
                   // up to date before the records are put together.
                   markToMarket(peer.state<StateA>(), a);
                   return ok(recordsAsShown(a));
               }));
    peer.route("POST", "FinanceAppAPI/stock/queryStockOrder",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   // Must be a whole number, but has no influence on which orders are listed.
                   b.integer("cancel");
                   const qint64 type = b.integer("type");
                   const auto search = b.optionalText("codeOrname");
                   const auto algoId = b.optionalInteger("algoId");
                   QDate from, to;
                   // Only type 2 reads the dates; with type 1 they may be left out, and both stay
                   // invalid.
                   if (type == 2) {
                       from = b.date("startDate");
                       to = b.date("endDate");
                       b.require(from <= to, "开始日期不能晚于结束日期");
                   } else {
                       b.require(type == 1, "type 应为 1 或 2");
                   }
                   // Today's orders: those of their market's trading day under way, and any
                   // order of an earlier day still working: an order that holds something can
                   // be seen and cancelled.
                   QJsonArray rows;
                   for (const PeerOrder &o : a.orders) {
                       // Type 1 lists a working order whatever its day, along with all orders of
                       // the market day under way. Type 2 goes by the order's market day alone, so
                       // an older order that still works appears there only if its day is in the
                       // range.
                       const bool listed = type == 1
                           ? orderWorking(o.row.value("status").toString())
                               || ofTheDayUnderWay(peer.state<StateA>(), o)
                           : inRange(orderDay(peer.state<StateA>(), o), from, to);
                       // With an algoId the list narrows to the orders that belong to that one
                       // algorithmic order.
                       if (!listed || (algoId && o.algoId != *algoId))
                           continue;
                       if (matches(o.row, { "contractNo", "contractName" }, search))
                           rows.append(o.row);
                   }
                   return ok(newestFirst(rows, { "orderDate" }));
               }));
    peer.route("POST", "FinanceAppAPI/stock/queryStockDeal",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const auto search = b.optionalText("codeOrname");
                   // One search test for both branches, so that today's deals and a range of days
                   // are searched alike.
                   const auto found = [&](const QJsonObject &r) {
                       return matches(r, { "contractNo", "contractName" }, search);
                   };
                   // Without dates, today's: the deals of each market's trading day under way,
                   // whose sales the day figures of its positions count.
                   if (!b.has("startDate") && !b.has("endDate")) {
                       QJsonArray rows;
                       for (const QJsonValue &v : std::as_const(a.deals)) {
                           const QJsonObject row = v.toObject();
                           if (ofTheDayUnderWay(peer.state<StateA>(), row) && found(row))
                               rows.append(row);
                       }
                       return ok(newestFirst(rows, { "tradeTime" }));
                   }
                   // A range holds the deals of its market days, as the deal totals count
                   // them: a US deal after midnight is of the day before.
                   const QDate today = peer.state<StateB>().currentDay();
                   // A missing end is filled with the current day: a start date alone reaches up
                   // to today, while an end date alone starts from today and so finds nothing if
                   // it lies earlier.
                   const QDate from = b.has("startDate") ? b.date("startDate") : today;
                   const QDate to = b.has("endDate") ? b.date("endDate") : today;
                   QJsonArray rows;
                   for (const QJsonValue &v : std::as_const(a.deals)) {
                       const QJsonObject row = v.toObject();
                       if (inRange(recordDealDay(peer.state<StateA>(), row), from, to)
                           && found(row))
                           rows.append(row);
                   }
                   return ok(newestFirst(rows, { "tradeTime" }));
               }));
    peer.route("POST", "FinanceAppAPI/trade/getTradeTotal",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &u, PeerAccount &a,
                                         Body &b) {
                   const QDate from = b.date("startTime");
                   const QDate to = b.date("endTime");
                   const auto search = b.optionalText("codeOrname");
                   // The user id comes as text in this route and must be that of the session, so
                   // one login cannot ask for another user's totals.
                   b.require(b.text("userid") == QString::number(u.id), "userid 与登录用户不符");
                   // An account that holds a summary of its own is answered from it; otherwise the
                   // totals are worked out from its deals on each call. The date range and the
                   // search apply to both.
                   return ok(
                       newestFirst(rowsBetween(a.dealSummary ? *a.dealSummary
                                                      : dealTotals(peer.state<StateA>(), a.deals),
                                               "date", from, to,
                                               [&](const QJsonObject &r) {
                                                   return matches(r, { "code", "name" }, search);
                                               }),
                                   { "date" }));
               }));
    peer.route("POST", "FinanceAppAPI/trade/queryRqList",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &, Body &) {
                   // The pool belongs to the shared state, so each account gets the same list.
                   return ok(peer.state<StateB>().pool);
               }));
    peer.route("POST", "FinanceAppAPI/charge/queryExchangeCharge",
               withSession(peer, [](const PeerRequest &, DemoUser &, PeerAccount &a, Body &) {
                   return ok(newestFirst(a.goldenEntries, { "chargeDate" }));
               }));
    peer.route("POST", "FinanceAppAPI/algo/algoQuery",
               withSession(peer, [](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const auto type = b.optionalInteger("algoType");
                   static const QStringList names { "TWAP", "VWAP", "Trigger" };
                   // The numbers 1 to 3 map to the names above by position, so 2 means "VWAP".
                   // Leaving the type out lists all of them.
                   b.require(!type || (*type >= 1 && *type <= 3), "algoType 应为 1、2 或 3");
                   QJsonArray rows;
                   for (const QJsonValue &v : a.algoOrders) {
                       // value() returns empty text for a position outside the list, so a type
                       // already refused above, such as 9, can still pass through this loop; at()
                       // requires a valid index.
                       if (!type || v.toObject().value("algoName") == names.value(int(*type) - 1))
                           rows.append(algoWithProgress(a, v.toObject()));
                   }
                   return ok(newestFirst(rows, { "createTime" }));
               }));
    peer.route("POST", "FinanceAppAPI/algo/algoStop",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const qint64 stopType = b.integer("stopType");
                   const qint64 id = b.integer("id");
                   b.require(stopType == 1 || stopType == 2, "stopType 应为 1 或 2");
                   const int i = indexOf(a.algoOrders, "id", double(id));
                   b.require(i >= 0, "算法单不存在");
                   // Must come before at(i) below, because an unknown id leaves i at -1.
                   if (!b.ok())
                       return refuse(QString());
                   QJsonObject row = a.algoOrders.at(i).toObject();
                   const QString status = row.value("status").toString();
                   // "1" is running and "2" is waiting for its trigger, as algoTrade sets them.
                   // Any other status has ended and cannot be stopped again.
                   if (status != QLatin1String("1") && status != QLatin1String("2"))
                       return refuse("算法单已结束，无法终止");
                   row.insert("status", "4");
                   row.insert("statusName", "已终止");
                   // The row read above is a copy, so the changed one has to be put back to take
                   // effect.
                   a.algoOrders.replace(i, row);
                   // Type 1 ends only the parent order and leaves the orders it has placed as they
                   // are.
                   if (stopType == 2) {
                       // Its working children are cancelled as at its end, and pushed so.
                       StateB &books = peer.state<StateB>();
                       const QList<QJsonObject> ended
                           = endAlgoChildren(books, a, row.value("uid").toInteger());
                       // The callback may be unset, and it is skipped when no child order was
                       // ended, so nobody is told of a change that did not happen.
                       if (books.dayMoved && !ended.isEmpty())
                           books.dayMoved(a.uid, ended, false);
                   }
                   return ok(QJsonValue(), stopType == 2 ? "已终止并撤销子单" : "已终止");
               }));
}

// --- funds ---------------------------------------------------------------------------------

// The cash of one of an institution's accounts.
PeerCash *cashOf(PeerAccount &a, const QString &organId, const QString &currency)
{
    for (PeerOrganAccount &o : a.organAccounts) {
        // contains() is asked first because the index operator would create an empty balance for a
        // currency the account does not have. Ids are compared as text, the form in which requests
        // send them.
        if (QString::number(o.id) == organId)
            return o.cash.contains(currency) ? &o.cash[currency] : nullptr;
    }
    return nullptr;
}

// The institution's variant: the whole balance may leave, nothing is shown as held back, and the
// interest is the one stored with the cash.
QJsonObject fxCash(const PeerCash &cash)
{
    return QJsonObject { { "currentCash", cash.currentCash },
                         { "interest", cash.interest },
                         { "withDrawcash", 0 },
                         { "remainderCash", cash.currentCash },
                         { "levleRecordId", 0 } };
}

// A figure of the record's money as the dialogs are given it: one worked out from the
// positions is to the cent, as 我的 shows it (the dialogs cut what they are given to the cent,
// so a figure in fractions of a cent showed a cent less than 我的 and refused 我的's amount);
// a record's stored figure as it stands.
double moneyOf(const RecordFigures &figures, double figure)
{
    // Adding 0.0 turns a negative zero into a plain one, so a figure that comes out as -0.0 is not
    // sent with a minus sign.
    return figures.workedOut ? cents(figure) + 0.0 : figure;
}

// What may leave a record (withdrawn or exchanged out): its available principal.
double mayLeave(const RecordFigures &figures) { return moneyOf(figures, figures.available); }

// The account's own money in a currency: what may leave is the record's available principal
// (money_books.h); the withdrawals under review hold theirs back in it already.
QJsonObject fxCash(const StateB &b, const PeerAccount &a, const QString &currency,
                   const RecordFigures &figures)
{
    // "interest" carries the penalty rate for a withdrawal. The amount that may leave and the
    // whole principal are sent apart, under "currentCash" and "remainderCash".
    return QJsonObject { { "currentCash", mayLeave(figures) },
                         { "interest", withdrawalPenaltyRate(b, a, currency) },
                         { "withDrawcash", pendingWithdrawals(a, currency) },
                         { "remainderCash", moneyOf(figures, figures.principal) },
                         { "levleRecordId", 0 } };
}

// Looks through the personal and the institution's cards alike, so either kind is accepted for
// deposits and withdrawals.
bool hasCard(const PeerAccount &a, qint64 id)
{
    return indexOf(a.bankCards, "id", double(id)) >= 0
        || indexOf(a.organBankCards, "id", double(id)) >= 0;
}

void installFunds(PeerServer &peer)
{
    peer.route("POST", "FinanceAppAPI/charge/queryWithdrawalInterest",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const QString currency = b.oneOf("currency", kCurrencies);
                   const auto organId = b.optionalText("userid");
                   // With a userid the question concerns one of the institution's accounts and is
                   // answered from its cash; without one it concerns the account's own money
                   // record.
                   if (organId) {
                       // The lookup runs only while the request is good, so a refused currency is
                       // reported as such and not as a missing account.
                       const PeerCash *cash = b.ok() ? cashOf(a, *organId, currency) : nullptr;
                       b.require(cash, "账户不存在");
                       return b.ok() ? ok(fxCash(*cash)) : refuse(QString());
                   }
                   markToMarket(peer.state<StateA>(), a);
                   const auto figures = recordFigures(a, currency);
                   // Not every account has a record in each currency, and the figures may be
                   // dereferenced only after this test.
                   b.require(figures.has_value(), "账户不存在");
                   return b.ok() ? ok(fxCash(peer.state<StateB>(), a, currency, *figures)) : refuse(QString());
               }));
    peer.route(
        "POST", "FinanceAppAPI/charge/exchangeCurrency",
        withSession(peer, [&peer](const PeerRequest &r, DemoUser &, PeerAccount &a, Body &b) {
            const QString currency = b.oneOf("currency", kCurrencies);
            // amount() would also take a number, but this route accepts text only. Asking first
            // makes this message the one that is sent.
            b.require(r.json.value("amount").isString(), "amount 应为文本");
            const double amount = b.amount("amount");
            const QString remark = b.text("remark");
            if (!b.ok())
                return refuse(QString());
            markToMarket(peer.state<StateA>(), a);
            const auto figures = recordFigures(a, currency);
            // The small allowance absorbs rounding in sums of doubles: 0.1 + 0.7 is held as
            // slightly less than 0.8, and a request for 0.8 should still pass. It is far below a
            // cent, so it lets no extra money out.
            if (!figures || amount > mayLeave(*figures) + 1e-9)
                return refuse("可兑换金额不足");
            // The exchange is booked first and the request then kept as received. Both happen only
            // after the last refusal, so a refused request leaves no trace on the account.
            fileExchange(peer.state<StateB>(), a, currency, amount, remark);
            a.exchanges.append(r.json);
            return ok(QJsonValue(), "兑换申请已提交");
        }));
    peer.route(
        "POST", "FinanceAppAPI/charge/xianxia",
        withSession(peer, [&peer](const PeerRequest &r, DemoUser &, PeerAccount &a, Body &b) {
            const qint64 bankId = b.integer("bankid");
            const qint64 cyn = b.integer("cyn");
            b.require(r.json.value("money").isString(), "money 应为文本");
            const double money = b.amount("money");
            const QString files = b.text("files");
            const QString target = b.oneOf("targetCurrency", kCurrencies);
            b.require(cyn == 2 || cyn == 3 || cyn == 4, "cyn 应为 2、3 或 4");
            b.require(hasCard(a, bankId), "银行卡不存在");
            // Splitting empty text still gives one empty piece, so the next line tests the text
            // itself as well as the number of pieces. "a,b,c" gives three and is refused.
            const QStringList ids = files.split(QLatin1Char(','));
            b.require(!files.isEmpty() && ids.size() <= 2, "请上传一至两张凭证");
            // Each id must be one that uploadFile handed out, so the vouchers have to be uploaded
            // before the deposit is reported.
            for (const QString &id : ids)
                b.require(peer.state<StateB>().uploads.contains(id), "凭证不存在：" + id);
            if (!b.ok())
                return refuse(QString());
            // The codes 2, 3 and 4 mean HKD, USD and CNH. The last case can stand without a test
            // because other values were refused above. The currency paid may differ from the
            // target currency.
            const QString paid = cyn == 2 ? "HKD" : cyn == 3 ? "USD" : "CNH";
            fileDeposit(peer.state<StateB>(), a, paid, money, target);
            a.offlineDeposits.append(r.json);
            return ok(QJsonValue(), "入金通知已提交");
        }));
    // Registered without withSession, so the token is looked up here. The fields are read straight
    // from the multipart parts, which Body does not read.
    peer.route("POST", "FinanceAppAPI/upload/uploadFile", [&peer](const PeerRequest &r) {
        const QString token = r.part(QStringLiteral("token"))
            ? QString::fromUtf8(r.part(QStringLiteral("token"))->data)
            : QString();
        if (!peer.state<StateA>().userByToken(token))
            return PeerReply::envelope(QStringLiteral("000002"),
                                       QStringLiteral("登录已失效，请重新登录"));
        const PeerPart *file = r.part(QStringLiteral("file"));
        // The "uid" part has to be present, but its content is not looked at. A file part without
        // a file name counts as no file.
        if (!file || file->fileName.isEmpty() || !r.part(QStringLiteral("uid")))
            return refuse(QStringLiteral("参数错误：缺少文件"));
        StateB &state = peer.state<StateB>();
        // The size is tested before the kind, so content that is too large is refused without
        // being looked into.
        if (file->data.size() > state.maxUploadBytes)
            return refuse(QStringLiteral("文件过大"));
        // The kind is worked out from the name together with the content, and empty text means
        // that it is not accepted. The result is stored, because option agreements later insist on
        // "pdf".
        const QString kind = uploadKind(file->fileName, file->data);
        if (kind.isEmpty())
            return refuse(QStringLiteral("文件类型不支持"));
        PeerUpload upload { state.nextObjectId(), file->fileName, kind, file->data };
        // The object id is the key by which deposits and option files find the upload again, so it
        // has to be the id that goes back in the reply.
        state.uploads.insert(upload.objectId, upload);
        return ok(QJsonObject { { "url", "uploads/" + upload.objectId + "/" + upload.fileName },
                                { "object_id", upload.objectId },
                                { "fileName", upload.fileName } });
    });
    // The text is copied before the replacement, which works in place; otherwise the stored page
    // would lose its placeholder on the first request.
    peer.route("POST", "FinanceAppAPI/config/queryBankConfig",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &, Body &) {
                   // "{peer}" stands for this peer's own address, known once it listens.
                   return ok(QString(peer.state<StateB>().companyBankHtml)
                                 .replace(QStringLiteral("{peer}"), peer.httpBaseUrl()));
               }));
    peer.route(
        "POST", "FinanceAppAPI/charge/withdrawal",
        withSession(peer, [&peer](const PeerRequest &r, DemoUser &u, PeerAccount &a, Body &b) {
            // The account's own number, or the number the user's login reported.
            const QString accountNo = b.text("accountNo");
            bool known = accountNo == a.accountNo;
            // The test for empty text keeps a request without a number from matching a trade
            // account that has none either.
            for (const DemoTradeAccount &t : u.accounts)
                known = known || (!accountNo.isEmpty() && accountNo == t.accountNo);
            b.require(known, "交易账户不符");
            const double money = b.amount("money"); // typed text or a number
            b.require(hasCard(a, b.integer("bankId")), "银行卡不存在");
            const QString currency = b.oneOf("currency", kCurrencies);
            // Ends the request before any balance is looked at. The card, amount and currency
            // rules above have only been noted up to here.
            if (!b.ok())
                return refuse(QString());
            // What may be withdrawn depends on current prices, so the positions are valued right
            // before the figures are read.
            markToMarket(peer.state<StateA>(), a);
            const auto figures = recordFigures(a, currency);
            if (!figures || money > mayLeave(*figures) + 1e-9)
                return refuse("可提金额不足");
            // Reached only when the record covers the amount. The booking comes first, then the
            // request is kept as it was sent.
            fileWithdrawal(peer.state<StateB>(), a, currency, money);
            a.withdrawals.append(r.json);
            return ok(QJsonValue(), "提现申请已提交");
        }));
    peer.route("POST", "FinanceAppAPI/organ/queryOrganList",
               withSession(peer, [](const PeerRequest &, DemoUser &u, PeerAccount &a, Body &b) {
                   b.require(b.integer("userid") == u.id, "userid 与登录用户不符");
                   QJsonArray list;
                   // Only the HKD balance is shown. An institution account without HKD is listed
                   // with the figure of an empty balance and is not left out.
                   for (const PeerOrganAccount &o : a.organAccounts)
                       list.append(QJsonObject { { "id", o.id },
                                                 { "organCode", o.organCode },
                                                 { "name", o.name },
                                                 { "money", o.cash.value("HKD").currentCash } });
                   return ok(list);
               }));
    peer.route(
        "POST", "FinanceAppAPI/organ/innerTransefer",
        withSession(peer, [&peer](const PeerRequest &r, DemoUser &, PeerAccount &a, Body &b) {
            const QString source = b.text("sourceid");
            const QString target = b.text("targetid");
            const double money = b.number("money");
            // The note must be text. It is read here for that check and taken from the raw request
            // when the transfer is booked.
            b.text("mark");
            const QString currency = b.oneOf("currency", kCurrencies);
            // number() checks the kind alone, so the rules that amount() applies elsewhere,
            // positive and in whole cents, are stated here.
            b.require(money > 0, "转账金额须大于 0");
            b.require(wholeCents(money), pastTheCentMessage());
            // Refused early, because both pointers below would otherwise lead to the same balance.
            b.require(source != target, "转出与转入账户不能相同");
            // Both accounts must belong to this institution and hold the currency. The lookup is
            // skipped once a rule is broken, and the null pointers are then stopped by the b.ok()
            // test.
            PeerCash *from = b.ok() ? cashOf(a, source, currency) : nullptr;
            PeerCash *to = b.ok() ? cashOf(a, target, currency) : nullptr;
            b.require(from && to, "账户不存在");
            if (!b.ok())
                return refuse(QString());
            // Compared with no allowance, as the balance is a stored figure: transferring exactly
            // all of it is possible, more is not.
            if (money > from->currentCash)
                return refuse("可转金额不足");
            // The penalty the source's rate quoted (queryWithdrawalInterest) is taken as quoted.
            transferCash(peer.state<StateB>(), a, currency, source, *from, target, *to, money,
                         r.json.value("mark"));
            a.transfers.append(r.json);
            return ok(QJsonValue(), "转账成功");
        }));
    peer.route("POST", "FinanceAppAPI/trade/querysettlement",
               withSession(peer, [](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const QDate from = b.date("startDate");
                   const QDate to = b.date("endDate");
                   // A statement listed without its date is placed by "listedOn".
                   QJsonArray rows;
                   for (const QJsonValue &v : a.statements) {
                       const QJsonObject s = v.toObject();
                       // The key may differ from one statement to the next, so each is passed to
                       // rowsBetween on its own, in an array of one.
                       const QString key = s.contains("date") ? "date" : "listedOn";
                       for (const QJsonValue &kept :
                            rowsBetween(QJsonArray { s }, key, from, to,
                                        [](const QJsonObject &) { return true; }))
                           rows.append(kept);
                   }
                   // No statements are answered with null data and not with an empty list. The
                   // order goes by both date keys, since a row may have only one of them.
                   return ok(rows.isEmpty()
                                 ? QJsonValue()
                                 : QJsonValue(newestFirst(rows, { "date", "listedOn" })));
               }));
    peer.route("POST", "FinanceAppAPI/trade/sendBill",
               withSession(peer, [](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const QString date = b.text("date");
                   // The text must equal the "date" of a statement exactly. One that has only
                   // "listedOn" is not found by this.
                   b.require(indexOf(a.statements, "date", date) >= 0, "该日没有结单");
                   if (!b.ok())
                       return refuse(QString());
                   a.sentBills.append(date);
                   return ok(QJsonValue(), "结单已发送至您的邮箱");
               }));

    // Histories: rows of the account's capital flow of one kind, over a date range. `kindOf`
    // checks the request's kind and gives the test of a row's "type".
    using KindTest = std::function<bool(qint64 type)>;
    // The names of the date keys are parameters because one of the routes below uses "dateStart"
    // and "dateEnd". All of them share the range rule and the sorting.
    const auto history = [&peer](const QString &fromKey, const QString &toKey,
                                 std::function<KindTest(Body &)> kindOf) {
        return withSession(
            peer,
            [fromKey, toKey, kindOf](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                const QDate from = b.date(fromKey);
                const QDate to = b.date(toKey);
                b.require(from <= to, "开始日期不能晚于结束日期");
                // Runs before the b.ok() test because it may break a rule itself, for example over
                // an unsupported type. The test it returns is used only if the request was good.
                const KindTest kind = kindOf(b);
                if (!b.ok())
                    return refuse(QString());
                const QJsonArray rows
                    = newestFirst(rowsBetween(a.cashFlows, "createDate", from, to,
                                              [&](const QJsonObject &r) {
                                                  return kind(r.value("type").toInteger());
                                              }),
                                  { "createDate" });
                return PeerReply::json(kit::OrderedJson::fromJsonValue(
                    QJsonObject { { "code", "0" }, { "msg", "success" }, { "data", rows } }));
            });
    };
    // Makes a test for one fixed type. The route lambdas capture this helper by copy, since they
    // run long after this function has returned.
    const auto only
        = [](qint64 wanted) { return KindTest([wanted](qint64 type) { return type == wanted; }); };
    peer.route("POST", "FinanceAppAPI/charge/queryUserCashFlow",
               history("startDate", "endDate", [only](Body &b) {
                   const qint64 wanted = b.integer("type");
                   // The client chooses the type here, but only out of this list. The fee, profit
                   // and equity routes below fix theirs and ignore a type in the request.
                   b.require(QList<qint64> { 3, 4, 9, 25, 26 }.contains(wanted), "type 不支持");
                   return only(wanted);
               }));
    peer.route("POST", "FinanceAppAPI/trade/queryTradeSxf",
               history("startDate", "endDate", [only](Body &) { return only(100); }));
    peer.route("POST", "FinanceAppAPI/trade/queryTradeYk",
               history("startDate", "endDate", [only](Body &) { return only(101); }));
    peer.route("POST", "FinanceAppAPI/charge/queryUserTransfer",
               history("startDate", "endDate", [only](Body &b) {
                   const auto wanted = b.optionalInteger("type");
                   b.require(!wanted || *wanted == 27 || *wanted == 28, "type 应为 27 或 28");
                   return only(wanted.value_or(0));
               }));
    peer.route("POST", "FinanceAppAPI/charge/queryCashFlowEquity",
               history("dateStart", "dateEnd", [only](Body &) { return only(102); }));
    peer.route("POST", "Customer/user/oneClickUpdate",
               withSession(peer, [](const PeerRequest &, DemoUser &u, PeerAccount &a, Body &) {
                   ++a.oneClickUpdates;
                   // Changes the user and not the account: userJson sends this state, so the
                   // confirmation shows the next time the user's data is fetched.
                   u.annualState = 0;
                   return ok(QJsonValue(), "信息已确认");
               }));
}

// --- options -------------------------------------------------------------------------------

void installOptions(PeerServer &peer)
{
    peer.route(
        "POST", "FinanceAppAPI/trade/getUsersOption",
        withSession(peer, [&peer](const PeerRequest &, DemoUser &u, PeerAccount &a, Body &b) {
            // The empty text is a permitted value and stands for all statuses. The number 5 is not
            // offered, as the ended contracts have a route of their own.
            const QString status = b.oneOf("status", { "", "6", "1", "7", "2" });
            const QString contract = b.text("contractno");
            const QString search = b.text("codeOrName");
            b.require(b.integer("userid") == u.id, "userid 与登录用户不符");
            // Each contract as it stands now (option_contracts.h).
            OptionFigures figures(peer.state<StateA>());
            QJsonArray rows;
            for (const QJsonValue &v : a.currentOptions) {
                const QJsonObject row = v.toObject();
                // The request names the status as text while the row stores a number, so the
                // number is turned into text for the comparison. Contract and search text narrow
                // the list further, and empty ones do not.
                if ((status.isEmpty() || QString::number(row.value("status").toInteger()) == status)
                    && matches(row, { "contractNo" }, contract)
                    && matches(row, { "code", "commodity" }, search))
                    rows.append(figures.contract(row));
            }
            // An empty result is sent as null here, whereas the list of ended contracts below
            // stays an empty array.
            return ok(rows.isEmpty() ? QJsonValue()
                                     : QJsonValue(newestFirst(rows, { "tradeDate" })));
        }));
    peer.route(
        "POST", "FinanceAppAPI/trade/getEndUsersOption",
        withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
            // Only one value is accepted. It does not filter anything, as the ended contracts are
            // kept in a list apart.
            b.require(b.integer("status") == 5, "status 应为 5");
            const QDate from = b.date("startDate");
            const QDate to = b.date("endDate");
            const QString contract = b.text("name");
            const QString search = b.text("codeOrName");
            OptionFigures figures(peer.state<StateA>());
            QJsonArray rows;
            // The rows are chosen by their stored trade date and texts first, so the figures are
            // worked out only for those that will be sent.
            for (const QJsonValue &v :
                 rowsBetween(a.endedOptions, "tradeDate", from, to, [&](const QJsonObject &r) {
                     return matches(r, { "contractNo" }, contract)
                         && matches(r, { "code", "commodity" }, search);
                 }))
                rows.append(figures.contract(v.toObject()));
            return ok(newestFirst(rows, { "tradeDate" }));
        }));
    peer.route("POST", "FinanceAppAPI/trade/getUsersOptionInfo",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const QString id = b.text("id");
                   // The current contracts are searched before the ended ones, so a single id is
                   // enough whichever list holds it.
                   for (const QJsonArray *list : { &a.currentOptions, &a.endedOptions }) {
                       const int i = indexOf(*list, "id", id.toDouble());
                       // b.ok() is part of the test because a missing id reads as 0, which must
                       // not pick out a row by accident.
                       if (b.ok() && i >= 0)
                           return ok(OptionFigures(peer.state<StateA>())
                                         .contract(list->at(i).toObject()));
                   }
                   return refuse("合约不存在");
               }));
    peer.route(
        "POST", "FinanceAppAPI/option/addOptionFile",
        withSession(peer, [&peer](const PeerRequest &r, DemoUser &, PeerAccount &a, Body &b) {
            const qint64 id = b.integer("id");
            const QJsonArray files = r.json.value("file").toArray();
            // toArray() gives an empty array for any other kind of value, so the loop below has
            // nothing to visit and the rule here carries the refusal.
            b.require(r.json.value("file").isArray() && !files.isEmpty(), "参数错误：file");
            for (const QJsonValue &f : files) {
                const QJsonObject file = f.toObject();
                // Here "url" has to hold the object id from uploadFile, since the uploads are
                // stored under that id, and not the path that the upload reply calls "url". An
                // unknown id yields an upload without a kind and fails the "pdf" rule below.
                const PeerUpload upload
                    = peer.state<StateB>().uploads.value(file.value("url").toString());
                b.require(file.value("fileName").isString(), "参数错误：fileName");
                b.require(upload.kind == QLatin1String("pdf"), "协议文件不存在");
            }
            const int i = indexOf(a.currentOptions, "id", double(id));
            b.require(i >= 0, "合约不存在");
            if (!b.ok())
                return refuse(QString());
            QJsonObject row = a.currentOptions.at(i).toObject();
            // Only a contract of status 6 waits for its agreement. Sending the files moves it to
            // 1, so a second attempt is refused.
            if (row.value("status").toInteger() != 6)
                return refuse("该合约无需上传协议");
            row.insert("status", 1);
            row.insert("statusStr", "待审核");
            // The array holds values, and the changed copy must be written back. The current list
            // then shows the new status at once.
            a.currentOptions.replace(i, row);
            a.optionFiles.append(r.json);
            return ok(QJsonValue(), "上传成功");
        }));
}

// --- trading rules and algorithmic orders ----------------------------------------------------

void installTradeOrder(PeerServer &peer)
{
    peer.route("POST", "FinanceAppAPI/trade/queryMinChange",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &, Body &b) {
                   const QString id = b.text("id");
                   const auto &rules = peer.state<StateB>().tradingRules;
                   // Ends before the lookup, so a missing id is not searched for as empty text.
                   if (!b.ok())
                       return refuse("未找到该证券的交易规则");
                   // Rules stored for this very instrument go first; the general ones of its
                   // market are used only if there are none.
                   if (rules.contains(id))
                       return ok(rules.value(id));
                   // Every listed instrument has rules: those of its market.
                   bool number = false;
                   const QJsonObject *listed
                       = peer.state<StateA>().instrumentById(id.toLongLong(&number));
                   // The flag separates a real id from text that is no number, which toLongLong()
                   // turns into 0.
                   if (!number || !listed)
                       return refuse("未找到该证券的交易规则");
                   return ok(StateB::ruleFor(listed->value("type").toInt()));
               }));
    peer.route(
        "POST", "FinanceAppAPI/algo/algoTrade",
        withSession(peer, [&peer](const PeerRequest &r, DemoUser &, PeerAccount &a, Body &b) {
            const qint64 algoType = b.integer("algoType");
            const QString name = b.text("name");
            const QString start = b.text("startTime");
            const QString end = b.text("endTime");
            const qint64 priceType = b.integer("priceType");
            const QString price = b.text("price");
            const QString num = b.text("num");
            const qint64 tradeType = b.integer("tradeType");
            const auto trigger = b.optionalText("trigger");
            const auto triggerPrice = b.optionalText("triggerPrice");
            b.require(algoType >= 1 && algoType <= 3, "algoType 应为 1、2 或 3");
            b.require(priceType == 1 || priceType == 2, "priceType 应为 1 或 2");
            b.require(tradeType == 1 || tradeType == 2, "tradeType 应为 1 或 2");
            bool numOk = false;
            // The conversion on the left is evaluated first and sets the flag that the right side
            // reads, so the order matters. "0", "-5" and "abc" are all refused.
            b.require(num.toLongLong(&numOk) > 0 && numOk, "委托数量须为正整数");
            bool priceOk = false;
            // Holds for market orders too: they must send a positive price even though it is not
            // held against the price steps below.
            b.require(price.toDouble(&priceOk) > 0 && priceOk, "委托价格无效");
            const bool isTrigger = algoType == 3;
            // Both trigger fields have to come with algoType 3 and neither with the others. A TWAP
            // order with a trigger is refused, and so is a trigger order that lacks its price.
            b.require(isTrigger == trigger.has_value() && isTrigger == triggerPrice.has_value(),
                      "触发条件只用于 Trigger 单");
            b.require(!trigger || QStringList { ">", ">=", "<", "<=" }.contains(*trigger),
                      "触发条件无效");
            // "name" carries the instrument's id as text, the key of the rules table. Here the
            // instrument must have an entry of its own in it; unlike in queryMinChange, the
            // market's general rules do not stand in.
            b.require(peer.state<StateB>().tradingRules.contains(name), "证券不存在");
            // The prices it names lie on the instrument's steps (a market order names none).
            if (const QJsonObject *listed = peer.state<StateA>().instrumentById(name.toLongLong());
                listed && b.ok()) {
                const QString code = listed->value("innerCode").toString();
                const StateA &market = peer.state<StateA>();
                // The function returns the text of the refusal, empty when the price fits, so the
                // same value serves as test and as message. Market orders skip it.
                const QString offStep
                    = priceType == 1 ? priceStepRefusal(market, code, price.toDouble()) : QString();
                b.require(offStep.isEmpty(), offStep);
                // A trigger price is held to the same steps whatever the price type, with its own
                // wording in the message.
                const QString triggerOffStep = triggerPrice
                    ? priceStepRefusal(market, code, triggerPrice->toDouble(), "触发价格")
                    : QString();
                b.require(triggerOffStep.isEmpty(), triggerOffStep);
            }
            // From here on the fields are known to be good, so the type may be used as an index
            // and the window can be judged.
            if (!b.ok())
                return refuse(QString());
            StateB &state = peer.state<StateB>();
            const QJsonObject *stock = peer.state<StateA>().instrumentById(name.toLongLong());
            // A window the broker can keep: both ends readable, the end no later than the close
            // of its market's trading day the order starts in (it trades no later).
            const QJsonObject window { { "startTime", start }, { "endTime", end } };
            // The calendar is that of the instrument's own market. Without a listed instrument the
            // calendar of type 1 is taken, so that the window can still be checked.
            const MarketCalendar calendar = stock
                ? peer.state<StateA>().calendarOf(stock->value("innerCode").toString())
                : MarketCalendar::ofType(1);
            // Without a result the two times cannot be used as a window. This comes before the
            // closing time test, which starts from the same window.
            if (!algoWindow(calendar, window, state.currentDay()))
                return refuse("起止时间无效");
            // A value comes back only when the end lies past the close, and it is that close,
            // which the message then shows to the user.
            if (const auto close = algoEndPastClose(calendar, window, state.currentDay()))
                return refuse(QStringLiteral("结束时间不能晚于开始当日的收市时间（%1）")
                                  .arg(close->toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
            const qint64 id = state.nextId();
            static const QStringList names { "TWAP", "VWAP", "Trigger" };
            const QJsonObject instrument = stock ? *stock : QJsonObject();
            // The same number serves as "id", by which algoStop finds the row, and as "uid", by
            // which its child orders are found. Missing names fall back to the id text. The
            // trigger keys come from the raw request, and an undefined value is not stored in a
            // JSON object, so orders sent without them have no such keys.
            QJsonObject row { { "id", id },
                              { "uid", id },
                              { "algoName", names.at(algoType - 1) },
                              { "name", instrument.value("name").toString(name) },
                              { "code", instrument.value("code").toString(name) },
                              { "innerCode", instrument.value("innerCode").toString() },
                              { "price", price },
                              { "num", num },
                              { "tradeType", tradeType },
                              { "tradeTypeName", tradeType == 1 ? "买" : "卖" },
                              { "startTime", start },
                              { "endTime", end },
                              { "weiTuoRate", "0%" },
                              { "cengJiaoRate", "0%" },
                              { "status", isTrigger ? "2" : "1" },
                              { "statusName", isTrigger ? "等待触发" : "执行中" },
                              { "priceTypeName", priceType == 1 ? "限价" : "市价" },
                              { "createTime", orderTime(state) },
                              { "mark", "" },
                              { "trigger_condition", r.json.value("trigger") },
                              { "trigger_price", r.json.value("triggerPrice") } };
            // New orders go in front, before the day-keeping call below, which has to find the
            // order already in the list.
            a.algoOrders.prepend(row);
            // It works from now on by the broker's rules (algo_orders.h): brought to the moment
            // at once, and at every moment after.
            if (state.keepDay)
                state.keepDay(a);
            return ok(QJsonObject { { "id", id } }, "下单成功");
        }));
    peer.route("POST", "FinanceAppAPI/user/queryAlgorithmConfig",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &, Body &) {
                   return ok(peer.state<StateB>().algoTimeConfig);
               }));
}

// --- bank cards ----------------------------------------------------------------------------

void installBankCards(PeerServer &peer)
{
    peer.route(
        "POST", "FinanceAppAPI/user/queryUsersBank",
        withSession(peer, [&peer](const PeerRequest &, DemoUser &u, PeerAccount &a, Body &b) {
            // The type is checked but does not choose the list. That follows from the user:
            // institutions get their own cards, others the personal ones.
            b.oneOf("type", { "1", "2" });
            return ok(BankCardModes::withPeerAddress(
                u.organUserType != 0 ? a.organBankCards : a.bankCards, peer.httpBaseUrl()));
        }));
    peer.route("POST", "Customer/user/queryAreaList",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &, Body &b) {
                   return ok(peer.state<StateB>().areas.value(b.text("id")));
               }));
    peer.route(
        "POST", "FinanceAppAPI/user/saveUserBank",
        withSession(peer, [&peer](const PeerRequest &, DemoUser &u, PeerAccount &a, Body &b) {
            // Without an id a new card is added, with one the existing card is replaced. Null
            // counts as no id.
            const auto id = b.optionalText("id");
            const QString cardNo = b.text("cardNo");
            const QString bankCode = b.text("bankCode");
            const QString branch = b.text("branchName");
            const auto country = b.optionalText("country");
            const auto province = b.optionalText("province");
            const auto city = b.optionalText("city");
            const QString code = b.text("code");
            const bool other = bankCode == QLatin1String("QTYH");
            b.require(!cardNo.isEmpty() && !bankCode.isEmpty(), "请填写卡号和银行");
            // For the bank code "QTYH" no region may be sent; for any other bank all three parts
            // are needed. A country and province without a city are therefore refused.
            b.require(other ? !country && !province && !city : country && province && city,
                      "开户地区填写有误");
            // -1 stands both for a new card and for an id that was not found. The next line lets
            // the first pass and refuses the second.
            const int i = id ? indexOf(a.bankCards, "id", id->toDouble()) : -1;
            b.require(!id || i >= 0, "银行卡不存在");
            if (!b.ok())
                return refuse(QString());
            // The mailed code is tried after all other checks, so a slip in the form does not
            // reach takeCode.
            if (!peer.state<StateA>().takeCode(u.email, code))
                return refuse("验证码错误");
            // An edited card keeps its id, so requests that refer to it by that id still find it.
            const qint64 cardId = id ? id->toLongLong() : peer.state<StateB>().nextId();
            // The card carries the name of the bank type chosen, as the broker's list shows it.
            QString bankName = other ? QStringLiteral("其他银行") : QStringLiteral("示范银行");
            // The name set above is only a fallback and stays when the chosen code is not among
            // the known bank types.
            for (const QJsonValue &type : std::as_const(peer.state<StateA>().bankTypes))
                if (type.toObject().value("code").toString() == bankCode)
                    bankName = type.toObject().value("name").toString();
            // The number is stored twice: "12345678" is shown as "**** 5678", and the full one is
            // kept for the edit form. Region parts that were not sent are stored as empty text.
            QJsonObject card { { "cardNo", "**** " + cardNo.right(4) },
                               { "cardNoEdit", cardNo },
                               { "bankName", bankName },
                               { "id", cardId },
                               { "bankCode", bankCode },
                               { "country", country.value_or("") },
                               { "province", province.value_or("") },
                               { "city", city.value_or("") },
                               { "branchName", branch } };
            // Replacing in place keeps the card's position in the list; new cards go to the end.
            if (i >= 0)
                a.bankCards.replace(i, card);
            else
                a.bankCards.append(card);
            return ok(QJsonObject { { "id", cardId } }, "保存成功");
        }));
    peer.route(
        "POST", "FinanceAppAPI/user/saveOrganBank",
        withSession(peer, [&peer](const PeerRequest &, DemoUser &u, PeerAccount &a, Body &b) {
            const auto id = b.optionalText("id");
            QJsonObject card;
            // Reads the six texts under the names they are stored by. All must be present, and the
            // first one missing is named in the refusal; only the account number must also have
            // content.
            for (const char *key :
                 { "bankUser", "bankAccount", "bankName", "swiftCode", "pathCode", "bankAddress" })
                card.insert(key, b.text(key));
            const QString code = b.text("code");
            b.require(u.organUserType != 0, "仅机构用户可用");
            b.require(!card.value("bankAccount").toString().isEmpty(), "请填写银行账号");
            const int i = id ? indexOf(a.organBankCards, "id", id->toDouble()) : -1;
            b.require(!id || i >= 0, "银行账户不存在");
            if (!b.ok())
                return refuse(QString());
            if (!peer.state<StateA>().takeCode(u.email, code))
                return refuse("验证码错误");
            const qint64 cardId = id ? id->toLongLong() : peer.state<StateB>().nextId();
            // Taken out before "bankAccount" is overwritten with the holder's name a few lines
            // below; read after that, it would give the name.
            const QString number = card.value("bankAccount").toString();
            // The list shows the account name under "bankAccount" and its number under
            // "cardNoEdit".
            card.insert("id", cardId);
            card.insert("cardNoEdit", number);
            card.insert("cardNo", "**** " + number.right(4));
            card.insert("bankAccount", card.value("bankUser"));
            if (i >= 0)
                a.organBankCards.replace(i, card);
            else
                a.organBankCards.append(card);
            return ok(QJsonObject { { "id", cardId } }, "保存成功");
        }));
    peer.route(
        "POST", "FinanceAppAPI/user/unbundUserBank",
        withSession(peer, [&peer](const PeerRequest &, DemoUser &u, PeerAccount &a, Body &b) {
            const QString id = b.text("id");
            const QString code = b.text("code");
            // A reference to the list of the user's kind, so that the removal below changes the
            // account itself and not a copy.
            QJsonArray &cards = u.organUserType != 0 ? a.organBankCards : a.bankCards;
            const int i = indexOf(cards, "id", id.toDouble());
            b.require(i >= 0, "银行卡不存在");
            if (!b.ok())
                return refuse(QString());
            // Asked for only once the card has been found, and nothing is removed unless the code
            // is right.
            if (!peer.state<StateA>().takeCode(u.email, code))
                return refuse("验证码错误");
            cards.removeAt(i);
            return ok(QJsonValue(), "解绑成功");
        }));
    peer.route("POST", "FinanceAppAPI/util/sendEmailOrMsg",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &u, PeerAccount &, Body &b) {
                   const QString email = b.text("email");
                   b.oneOf("type", { "2" });
                   // Letter case is ignored when the address is compared, but the code is then
                   // sent for the stored spelling. The bank card routes look it up under that same
                   // spelling.
                   b.require(email.compare(u.email, Qt::CaseInsensitive) == 0, "邮箱与账户不符");
                   if (!b.ok())
                       return refuse(QString());
                   peer.state<StateA>().sendCode(u.email);
                   return ok(QJsonValue(), "验证码已发送");
               }));
}

// --- financing -----------------------------------------------------------------------------

int recordIndex(const PeerAccount &a, qint64 id)
{
    return indexOf(a.financeRecords, "id", double(id));
}

// The termination of a contract by the money books' rule (money_books.h): the HKD record's
// current principal, the penalty, and the principal less the penalty.
QJsonObject terminationDetail(PeerServer &peer, const DemoUser &u, PeerAccount &a,
                              const QJsonObject &record)
{
    // The principal depends on current prices, so the positions are valued first. Each caller gets
    // this done by calling the function and need not do it before.
    markToMarket(peer.state<StateA>(), a);
    const TerminationFigures f = terminationFigures(peer.state<StateB>(), a, record);
    // The three amounts come from one calculation, so they agree with each other.
    // queryStopLevelDetail drops the name and the day again; the signing letter keeps them.
    return QJsonObject { { "realName", u.realName },
                         { "stopDate", f.stopDate.toString("yyyy-MM-dd") },
                         { "currentMoney", f.principal },
                         { "penaltyInterest", f.penalty },
                         { "drawTotal", f.drawTotal() } };
}

// The routes steer by a contract's "statusVal". An application starts at "applyCheck"; a contract
// in "effect" goes to "changeCheck" for a new rate or to "stopSign" for an early end; a confirmed
// end is read back under "stopCheck" or "stop". The "status" text is for display and must be set
// along with it.
void installFinancing(PeerServer &peer)
{
    const QString base = QStringLiteral("FinanceAppAPI/userApplyRecord/");
    peer.route("POST", base + "recordPullList",
               withSession(peer, [&peer](const PeerRequest &, DemoUser &, PeerAccount &, Body &) {
                   return ok(peer.state<StateB>().financeConfig);
               }));
    peer.route("POST", base + "queryRecord",
               withSession(peer, [](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const auto id = b.optionalInteger("id");
                   if (!id)
                       return ok(newestFirst(a.financeRecords, { "applyDate" }));
                   const int i = recordIndex(a, *id);
                   // An unknown id gives an empty list and no refusal. A known one still comes as
                   // a list with one entry, so the client reads both cases alike.
                   return ok(i < 0 ? QJsonArray {} : QJsonArray { a.financeRecords.at(i) });
               }));
    peer.route(
        "POST", base + "saveRecord",
        withSession(peer, [&peer](const PeerRequest &, DemoUser &u, PeerAccount &a, Body &b) {
            const StateB &state = peer.state<StateB>();
            b.oneOf("businessType", { "3" });
            const QString lever = b.text("leverRate");
            const QString months = b.text("effectMonth");
            // The terminal sends the number of the securities account it logged in with.
            const QString accountNo = b.text("accountNo");
            bool known = accountNo == a.accountNo;
            // Only securities accounts count here, whereas a withdrawal accepts the number of any
            // of the user's trade accounts.
            for (const DemoTradeAccount &t : u.accounts)
                known = known || (t.accountType == QLatin1String("3") && t.accountNo == accountNo);
            b.require(known, "交易账户不符");
            QString leverContent, monthContent;
            // The client sends the entry's ID, and the contract stores its Content. Text left
            // empty means that the ID is not in the configuration, which is refused below.
            for (const QJsonValue &v : state.financeConfig.value("levelRateList").toArray())
                if (v.toObject().value("ID").toString() == lever)
                    leverContent = v.toObject().value("Content").toString();
            for (const QJsonValue &v : state.financeConfig.value("effectMonthList").toArray())
                if (v.toObject().value("ID").toString() == months)
                    monthContent = v.toObject().value("Content").toString();
            b.require(!leverContent.isEmpty(), "融资比例无效");
            b.require(!monthContent.isEmpty(), "有效周期无效");
            if (!b.ok())
                return refuse(QString());
            // Only one application may be pending at a time. This loop must run before the new
            // record is added, or it would find that one.
            for (const QJsonValue &v : a.financeRecords) {
                if (v.toObject().value("statusVal").toString() == QLatin1String("applyCheck"))
                    return refuse("已有待审核的融资申请");
            }
            // A client's first application starts from a blank contract with every key.
            QJsonObject record = a.financeRecords.isEmpty()
                ? QJsonObject { { "businessType", "3" },
                                { "accountNo", b.text("accountNo") },
                                { "yearRate", "6.8%" },
                                { "closeLine", "" },
                                { "warnLine", "" },
                                { "enCreditCash", 0.0 },
                                { "enRealCash", "0" },
                                { "enCreditCashCurrency", "HKD" },
                                { "enRealCashCurrency", "HKD" },
                                { "stopCheckDate", "" },
                                { "stopSubmitDate", "" },
                                { "changeContractButton", 1 },
                                { "stopContractButton", 1 },
                                { "renewalType", 1 },
                                { "renewalTypeStr", "自动续期" } }
                : a.financeRecords.at(0).toObject();
            record.insert("id", peer.state<StateB>().nextId());
            record.insert("leverRate", leverContent);
            // The key plus "List" names the table to read, so "warnLine" leads to "warnLineList".
            // Its entries are found by the lever's content and not by its ID. Without a match the
            // value from the blank or copied record stays.
            for (const char *key : { "warnLine", "closeLine" }) {
                const QString list = QLatin1String(key) + QStringLiteral("List");
                for (const QJsonValue &v : state.financeConfig.value(list).toArray())
                    if (v.toObject().value("ID").toString() == leverContent)
                        record.insert(QLatin1String(key), v.toObject().value("Content").toString());
            }
            record.insert("effectMonth", monthContent);
            record.insert("status", "待审核");
            record.insert("statusVal", "applyCheck");
            // Cleared because a copied record may bring along the dates of the contract it came
            // from.
            record.insert("takeEffectDate", "");
            record.insert("expireDate", "");
            record.insert("applyDate", bookingTime(state));
            // New records always go in front. The copy above and the search by status both rely on
            // the newest coming first.
            a.financeRecords.prepend(record);
            return ok(QJsonValue(), "申请已提交");
        }));
    peer.route("POST", base + "queryLastTradeDate",
               withSession(peer, [](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const int i = recordIndex(a, b.integer("id"));
                   b.require(i >= 0, "融资合约不存在");
                   if (!b.ok())
                       return refuse(QString());
                   const QJsonObject record = a.financeRecords.at(i).toObject();
                   // Only a contract that is running, or on its way to an early end, has a last
                   // trading day. One still in application, or already stopped, is refused.
                   static const QStringList live { "effect", "stopCheck", "stopSign" };
                   if (!live.contains(record.value("statusVal").toString()))
                       return refuse("该合约没有最后交易日");
                   const qint64 id = record.value("id").toInteger();
                   // A date stored for this contract goes before the one that would be worked out
                   // from its expiry.
                   if (a.financeLastTradeDates.contains(id))
                       return ok(FinanceRecordModes::lastTradeDateReply(
                           a.financeLastTradeDates.value(id), QDateTime::currentDateTime()));
                   // The last Hong Kong trading day before the expiry.
                   QDate last = dateOf(record.value("expireDate").toString()).addDays(-1);
                   while (last.isValid() && !MarketCalendar::isTradingDay(last))
                       last = last.addDays(-1);
                   return ok(last.toString("yyyy-MM-dd"));
               }));
    // Returns the newest contract with the given status, or -1. Routes that receive no id use it
    // to find the one in "effect".
    const auto firstWith = [](const PeerAccount &a, const QString &status) {
        for (int i = 0; i < a.financeRecords.size(); ++i) {
            if (a.financeRecords.at(i).toObject().value("statusVal").toString() == status)
                return i;
        }
        return -1;
    };
    peer.route(
        "POST", base + "queryStopLevelDetail",
        withSession(peer,
                    [&peer, firstWith](const PeerRequest &, DemoUser &u, PeerAccount &a, Body &) {
                        const int i = firstWith(a, "effect");
                        if (i < 0)
                            return refuse("没有生效中的融资合约");
                        QJsonObject detail
                            = terminationDetail(peer, u, a, a.financeRecords.at(i).toObject());
                        // This preview is only about the amounts, so the fields meant for the
                        // letter are taken out again.
                        detail.remove("realName");
                        detail.remove("stopDate");
                        return ok(detail);
                    }));
    peer.route(
        "POST", base + "stopLevelRecord",
        withSession(peer,
                    [&peer, firstWith](const PeerRequest &, DemoUser &, PeerAccount &a, Body &) {
                        const int i = firstWith(a, "effect");
                        if (i < 0)
                            return refuse("没有生效中的融资合约");
                        QJsonObject record = a.financeRecords.at(i).toObject();
                        const StateB &state = peer.state<StateB>();
                        applyForTermination(state, a, record.value("id").toInteger());
                        record.insert("stopSubmitDate", bookingTime(state));
                        // The application alone does not end the contract: "stopSign" is the
                        // status that the two signing routes insist on, so the user still has to
                        // confirm.
                        record.insert("statusVal", "stopSign");
                        record.insert("status", "待签署");
                        a.financeRecords.replace(i, record);
                        return ok(QJsonValue(), "提前终止申请已提交");
                    }));
    // Wraps the routes that act on one contract in a given status. `then` is called only with a
    // valid index and an allowed status, so it can use at(i) without a test of its own.
    const auto withStatus
        = [&peer](const QString &key, const QStringList &statuses,
                  std::function<PeerReply(DemoUser &, PeerAccount &, int, Body &)> then) {
              return withSession(
                  peer,
                  [key, statuses, then](const PeerRequest &, DemoUser &u, PeerAccount &a, Body &b) {
                      const int i = recordIndex(a, b.integer(key));
                      b.require(i >= 0, "融资合约不存在");
                      // A missing contract passes this rule on purpose: at(-1) must not be
                      // evaluated, and the rule above has already noted the real reason.
                      b.require(
                          i < 0
                              || statuses.contains(
                                  a.financeRecords.at(i).toObject().value("statusVal").toString()),
                          "合约状态不允许此操作");
                      if (!b.ok())
                          return refuse(QString());
                      return then(u, a, i, b);
                  });
          };
    peer.route("POST", base + "signLevelRecordDetail",
               withStatus("applyId", QStringList { "stopSign" },
                          [&peer](DemoUser &u, PeerAccount &a, int i, Body &) {
                              return ok(
                                  terminationDetail(peer, u, a, a.financeRecords.at(i).toObject()));
                          }));
    peer.route("POST", base + "confirmSignLevelRecord",
               withStatus("applyId", QStringList { "stopSign" },
                          [&peer](DemoUser &, PeerAccount &a, int i, Body &b) {
                              // Read after withStatus has made its own checks, so b.ok() has to be
                              // asked again before anything is confirmed.
                              const qint64 draw = b.integer("defaultDraw");
                              b.require(draw == 1 || draw == 2, "defaultDraw 应为 1 或 2");
                              if (!b.ok())
                                  return refuse(QString());
                              // The penalty is taken from the HKD cash as the letter states it: at
                              // once on a trading day, else when the termination day begins
                              // (money_books.h).
                              markToMarket(peer.state<StateA>(), a);
                              confirmTermination(peer.state<StateB>(), a, i);
                              return ok(QJsonValue(), "已确认");
                          }));
    // The letter of a confirmed termination: settled (stop), or waiting for its day (stopCheck).
    const auto letter = [&peer](DemoUser &u, PeerAccount &a, int i, Body &) {
        return ok(terminationDetail(peer, u, a, a.financeRecords.at(i).toObject()));
    };
    // The figures are worked out at the time of the call, as for the letter before signing; only
    // the statuses that are let in differ.
    peer.route("POST", base + "queryHisSignRecord",
               withStatus("applyId", QStringList { "stop", "stopCheck" }, letter));
    peer.route(
        "POST", base + "changeContractRate",
        withSession(peer,
                    [&peer, firstWith](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                        // The rate comes as the displayed content, such as saveRecord stores it,
                        // and not as the ID that saveRecord expects.
                        const QString rate = b.text("rate");
                        bool known = false;
                        for (const QJsonValue &v :
                             peer.state<StateB>().financeConfig.value("levelRateList").toArray())
                            known = known || v.toObject().value("Content").toString() == rate;
                        b.require(known, "融资比例无效");
                        const int i = firstWith(a, "effect");
                        b.require(i >= 0, "没有生效中的融资合约");
                        if (!b.ok())
                            return refuse(QString());
                        QJsonObject record = a.financeRecords.at(i).toObject();
                        // Renewal type 3 locks the contract: neither its rate nor, in the next
                        // route, its way of ending can be changed.
                        if (record.value("renewalType").toInteger() == 3)
                            return refuse("当前融资不可合同变更");
                        record.insert("leverRate", rate);
                        // The contract leaves "effect" with this, so firstWith no longer finds it,
                        // and neither a second change nor an early end can be asked for while this
                        // status stands.
                        record.insert("statusVal", "changeCheck");
                        record.insert("status", "变更审核中");
                        a.financeRecords.replace(i, record);
                        return ok(QJsonValue(), "变更申请已提交");
                    }));
    peer.route("POST", base + "renewalLevelRecord",
               withSession(peer, [](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const int i = recordIndex(a, b.integer("id"));
                   const qint64 types = b.integer("types");
                   b.require(types == 1 || types == 2, "types 应为 1 或 2");
                   b.require(i >= 0, "融资合约不存在");
                   if (!b.ok())
                       return refuse(QString());
                   QJsonObject record = a.financeRecords.at(i).toObject();
                   if (record.value("renewalType").toInteger() == 3)
                       return refuse("当前融资不可更改到期方式");
                   // Number and text are set together: 1 renews the contract by itself, 2 lets it
                   // end at its expiry. The value 3 cannot be chosen here, but a contract that has
                   // it is refused above.
                   record.insert("renewalType", types);
                   record.insert("renewalTypeStr", types == 1 ? "自动续期" : "到期终止");
                   a.financeRecords.replace(i, record);
                   return ok(QJsonValue(), "修改成功");
               }));
    peer.route("POST", base + "levelRecordNotRemind",
               withSession(peer, [](const PeerRequest &, DemoUser &, PeerAccount &a, Body &b) {
                   const qint64 id = b.integer("id");
                   b.require(recordIndex(a, id) >= 0, "融资合约不存在");
                   if (!b.ok())
                       return refuse(QString());
                   // Each id is kept once, so asking again is confirmed without making the list
                   // longer.
                   if (!a.financeNoRemind.contains(id))
                       a.financeNoRemind.append(id);
                   return ok(QJsonValue(), "success");
               }));
}

} // namespace
} // namespace peer

// Stands outside the namespace, as its callers expect. The install functions lie in an unnamed
// namespace inside peer, so they can be reached as peer:: from this file only.
void installRoutesB(PeerServer &server)
{
    peer::installTradeInfo(server);
    peer::installFunds(server);
    peer::installOptions(server);
    peer::installTradeOrder(server);
    peer::installBankCards(server);
    peer::installFinancing(server);
}
