#pragma once
// What the test peer knows about each user's securities account: positions, assets, orders,
// deals, the lending pool, funds movements, statements, uploads, option contracts, trading
// rules, algorithmic orders, bank cards and financing contracts. Plain data seeded with a
// plausible demo account per user; the routes read and change it in place.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

#include "market_series.h"

namespace peer {

// One file received by the upload route.
struct PeerUpload
{
    QString objectId;
    QString fileName;
    QString kind; // "jpg", "png" or "pdf"
    QByteArray bytes;
};

// One order of the account; `algoId` links child orders to their algorithmic parent.
struct PeerOrder
{
    QJsonObject row; // the 23 keys of an order row
    QDate date;
    qint64 algoId = 0;
    // When a cancel ended it (an algorithmic parent files its rest at the slice after it).
    QDateTime cancelledAt = {};
};

// What a pending order holds back until it fills or is cancelled (ledger.h).
struct PeerHold
{
    qint64 orderNo = 0;
    qint64 stockId = 0;
    QString innerCode;
    bool buy = true;
    double price = 0; // the order's limit
    qint64 qty = 0;
    double margin = 0; // HKD held back by a buy
};

// The money that may leave one of an institution's accounts in one currency, with its
// penalty-interest rate.
struct PeerCash
{
    double currentCash = 0;
    double interest = 0;
};

// A money request answered with success and still under review (money_books.h): its row in the
// capital flow (and, for a deposit, in the deposit entries) carries `orderNo` and its status.
struct PeerMoneyRequest
{
    enum class Kind { Deposit, Withdrawal, Exchange };
    Kind kind = Kind::Withdrawal;
    QString orderNo;
    QString currency; // the currency paid in, withdrawn or exchanged out
    double amount = 0;
    QString targetCurrency; // a deposit's credit currency, an exchange's in currency
    // A withdrawal's penalty as it was quoted when the request was made (money_books.h): taken
    // from the amount when it is done.
    double penalty = 0;
};

// What an early termination's letter states (money_books.h): its termination day, whether it
// was confirmed (to be settled when that day begins) and, once settled, the figures it was
// settled at.
struct PeerTermination
{
    QDate stopDate;
    bool settled = false;
    double principal = 0;
    double penalty = 0;
    bool confirmed = false;
};

// An account of an institution that money may be moved between.
struct PeerOrganAccount
{
    qint64 id = 0;
    QString organCode;
    QString name;
    QHash<QString, PeerCash> cash; // by currency
};

// What a position's day figures take beyond its row (trading_day.h): the trading day they are
// of (its beginCount, todaybuyvalue and lastprice), what it sold that day, and, once it is sold
// out, its row as the last sale left it, whose day stays in the account's day until its market
// begins the next one.
struct PositionDay
{
    QDate day;
    QString innerCode;
    double soldValue = 0; // in the instrument's currency
    // The fees of its deals in HKD as the principal paid them, less what booking their
    // realised profits to the cent added (ledger.h: dealDayFees()).
    double fees = 0;
    std::optional<QJsonObject> closed;
};

struct PeerAccount
{
    qint64 uid = 0;
    QString accountNo;
    QJsonArray positions;
    QJsonArray unitAssets; // HKD, CNH and USD rows
    // The pending orders booked by the trading socket and what each holds back.
    QList<PeerHold> holds;
    // The account's day's realised profit in HKD less the day's fees (already in the HKD
    // record's cash).
    double realised = 0;
    QList<PeerOrder> orders;
    // The minute (since the epoch) the account was last brought to (trading_day.h).
    qint64 keptMinute = -1;
    // The algorithmic parents still at work, by "uid", with the inner code each keeps moving
    // (counted in StateB::pendingByCode: algo_orders.h).
    QHash<qint64, QString> algoWatching;
    // The day of each position (also one sold out today), by positionDayKey() (trading_day.h).
    QHash<QString, PositionDay> positionDays;
    // The Hong Kong trading day of the HKD record's own day figures (the day's deposits,
    // withdrawals and transfers, and the frozen cash at the last close).
    QDate accountDay;
    QJsonArray deals; // deal rows; "tradeTime" starts with the date
    // Deal-summary rows that replace the totals of the deals verbatim ("date" is the date);
    // unset, the totals are the deals' (dealTotals).
    std::optional<QJsonArray> dealSummary;
    QJsonArray goldenEntries; // deposit entries
    // Penalty-interest rates of a withdrawal set by hand, by currency, in place of the
    // contract's (money_books.h); the amount that may be withdrawn is the currency's record's
    // available principal.
    QHash<QString, double> withdrawalInterest;
    // Money requests under review, in the order they came.
    QList<PeerMoneyRequest> pendingMoney;
    QList<PeerOrganAccount> organAccounts;
    QJsonArray cashFlows; // capital-flow rows of every kind ("type" tells them apart)
    QJsonArray statements; // {"date", "name", "url"}
    QStringList sentBills; // statement dates sent by e-mail
    QJsonArray bankCards; // bank-card rows
    QJsonArray organBankCards; // bank accounts of an institution
    QJsonArray currentOptions;
    QJsonArray endedOptions;
    QList<QJsonObject> optionFiles; // {"id", "file": [...]}
    QJsonArray algoOrders; // algorithmic parent orders
    QJsonArray financeRecords; // financing contracts
    QList<qint64> financeNoRemind;
    // Replies of "queryLastTradeDate" by contract id, sent verbatim (finance_record_modes.h).
    QHash<qint64, QString> financeLastTradeDates;
    // Early terminations by contract id (money_books.h).
    QHash<qint64, PeerTermination> terminations;
    int oneClickUpdates = 0;
    // Requests that moved money, kept as received, for assertions.
    QList<QJsonObject> offlineDeposits;
    QList<QJsonObject> withdrawals;
    QList<QJsonObject> exchanges;
    QList<QJsonObject> transfers;
};

class StateB
{
public:
    StateB();

    // The account of a user, seeded with the demo account on first use; an institution's
    // account also gets its sub-accounts and bank accounts.
    PeerAccount &account(qint64 uid, bool organ = false);
    // Every account seeded so far.
    QList<PeerAccount *> accounts();
    // The account of a user brought to the market's moment as account() hands it out, or
    // nothing when none has been seeded yet (nothing is seeded).
    PeerAccount *seeded(qint64 uid);
    // Told when a pending order fills on a later quote (the user and the order row).
    std::function<void(qint64 uid, const QJsonObject &order)> orderFilled;
    // Told when the money books changed a user's records (money_books.h): a money request
    // filed or decided, a termination settled, a transfer between an institution's accounts.
    std::function<void(qint64 uid)> recordsChanged;
    // The market history of a demo instrument as of a moment (StateA::seriesAt): the seeded
    // deals and orders are priced by it. Unset, the history's walk alone.
    std::function<std::optional<MarketSeries>(const QString &innerCode, const QDateTime &asOf)>
        history;
    // The history of a held demo instrument as of `asOf` (by `history`, else its walk alone),
    // and its price at `t` as every seeded row takes it: the close of the minute `t` falls in
    // (the previous close before the day's first), on its exchange's steps. Nothing for an
    // instrument the demo does not hold.
    std::optional<MarketSeries> seededHistory(const QString &innerCode,
                                              const QDateTime &asOf) const;
    std::optional<double> seededPriceAt(const QString &innerCode, const QDateTime &t) const;
    // Brings an account to the market's moment whenever account() or accounts() hands it out
    // (the peer's routes set it: trading_day.h); it must not ask for an account itself.
    std::function<void(PeerAccount &account)> keepDay;
    // Told when keepDay moved an account to a later moment of the books: the orders that ended
    // or were filed (day orders at their market's close, algorithmic orders' children; their
    // rows as they are now), and whether a market of its positions, or the account's own day,
    // began a new trading day.
    std::function<void(qint64 uid, const QList<QJsonObject> &ended, bool newDay)> dayMoved;
    // Pending orders with holds, by inner code, over every account (matching skips the others).
    QHash<QString, int> pendingByCode;

    // Ids of a user's seeded financing contracts: the one in force, and an ended one. The
    // demo trade account's "applyId" names the one in force.
    static qint64 effectFinanceId(qint64 uid) { return uid * 10 + 801; }
    static qint64 endedFinanceId(qint64 uid) { return uid * 10 + 802; }
    // A held demo instrument by inner code: its id, its market (1 Hong Kong, 2 US, 3 A-share),
    // and its close and previous close on the fixed demo day (MarketSeries::anchorDay()), from
    // which its market history walks as a listed instrument's does.
    struct HeldInstrument
    {
        qint64 id = 0;
        int type = 0;
        double close = 0;
        double preClose = 0;
    };
    static std::optional<HeldInstrument> heldInstrument(const QString &innerCode);

    // Next id for new rows (orders, cards, contracts, uploads).
    qint64 nextId() { return ++m_idCounter; }
    QString nextObjectId();

    // The dates of the demo data are relative to this day: the clock's day when the peer
    // started.
    QDate today;
    // The day orders and deals are booked on now: the peer's clock's date (kit::Clock) once it
    // has run past the start day, so a peer left running goes on to the next day at midnight
    // as a new one would start on it; a clock set back (a test's fixed moment) leaves the start
    // day.
    QDate currentDay() const;
    // The day a request made now takes effect on (a termination's day, the day a deposit is
    // entered on, the day a withdrawal's penalty counts from): the books' day when it is a
    // trading day, else the next trading day. The request itself is dated when it is made.
    QDate businessDay() const;

    QJsonArray pool; // the securities-lending pool
    QHash<QString, QJsonObject> tradingRules; // by instrument id (decimal text)
    // The demo's trading rules of an instrument of market `type` (1 Hong Kong, 2 US,
    // 3 A-share); `lot` 0 takes the market's usual lot.
    static QJsonObject ruleFor(int type, int lot = 0);
    // The demo's rate to HKD of market `type` on the client's buy or sell side (1 for HKD).
    static double demoRate(int type, bool buy);
    QJsonObject algoTimeConfig;
    QJsonObject financeConfig; // the four lists of financing choices
    QString companyBankHtml;
    QHash<QString, QJsonArray> areas; // provinces with their cities, by country id
    QHash<QString, PeerUpload> uploads; // by object id
    qint64 maxUploadBytes = 5 * 1024 * 1024;

private:
    void seed(PeerAccount &account) const;
    void holdSeeded(PeerAccount &account);
    void seedOrgan(PeerAccount &account) const;

    QHash<qint64, PeerAccount> m_accounts;
    qint64 m_idCounter = 90000;
};

// The file kind of an upload judged by its name and its first bytes; "" when it is none of
// the kinds the upload route accepts.
QString uploadKind(const QString &fileName, const QByteArray &bytes);

} // namespace peer
