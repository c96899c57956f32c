#pragma once
// The money side of an account's books: the figures of a currency's record as the terminal's
// 我的 shows them, the money requests the account files (a deposit notice, a withdrawal, an
// exchange) from the moment they are answered to their review, and an early termination of the
// financing contract with its penalty interest.
//
// A record's current principal (当前本金) is, for HKD, its cash plus every position's value at its
// market's last price and the rate it is valued with, less the position's cost, less the frozen
// cash (提现冻结), as the terminal works it out from the positions; for any other currency it is
// the record's own figure. Its maintenance margin (维持保证金) is, for HKD, every position's HKD
// value times its margin rate plus the margin pending orders hold; its available principal
// (可用本金) is the principal less the margin. What may be withdrawn or exchanged out is the
// available principal.
//
// A request answered with success is at once in its list with the status 审核中: a withdrawal
// and an exchange in the capital flow (types 4 and 28), a deposit notice there (type 3) and in
// the deposit entries (入账中). A withdrawal or an exchange holds its amount back in the record's
// frozen cash, out of the current and the available principal, until its review: done, the
// amount leaves the cash (a withdrawal counted in the day's and the net withdrawals, an exchange
// in the day's and the net transfers, with what it buys credited to the other currency at the
// demo day's rates); refused, the hold is given back. A deposit holds nothing; done, its amount
// (converted at the demo day's rates when it is credited in another currency) joins the cash and
// the day's and the net deposits.
//
// The records are the sums of the capital flow: every movement of an account's money is a row
// of it, and a settled row (成功) moves the records by flowMoves(): a deposit (3) puts what it
// credited (targetMoney in targetCurrency) into the cash and the net deposits (净入金); a
// withdrawal (4) takes its amount out of both; an exchange (28) takes its amount out of one
// currency and puts what it bought into the other, a fund transfer (0, 27) moves its amount out
// of the account it names as its source or into the one it names as its target, each in the
// cash and the net transfers (净转入); every other row (fees 100, profits 101, interest 9,
// option fees 26 and income 25, dividend tax 102) is realised money: its booked amount
// (targetMoney in targetCurrency where it states one, else money in currency) in or out by its
// direction, in the cash alone. So 总盈亏 − 持仓盈亏 of the HKD record is what its realised rows
// add up to. A row under review (审核中) or refused moves nothing.
//
// Every change these books make to an account's records (a withdrawal or an exchange filed, a
// request decided, a termination settled, a transfer between an institution's accounts) is told
// through StateB::recordsChanged, which the running peer turns into an asset push to the
// account's trading sessions.
//
// The penalty interest of an early termination is the contract's financed amount (enCreditCash)
// at its annual rate for every day from the termination day to the expiry, over 365 days, to the
// cent. The termination day is the day it is asked for, or the next trading day when that is a
// shut day (StateB::businessDay()), for the estimate and the letter alike, and never a day already
// gone: a termination asked for one day and confirmed on a later one ends on the later one.
// 可取资金 is the current principal of the HKD record less the penalty. Confirmed on a trading day,
// the termination settles at once; confirmed on a shut day, the contract is 终止审核中 (stopCheck)
// and nothing is booked until its termination day begins (Hong Kong's open, or the books' day past
// it: settleDueTerminations()), so that the shut day's figures do not move. Settling books the
// contract's interest from its last settlement (or the day it took effect) to the termination
// day and the penalty from the HKD cash, two rows of the interest records dated at that moment
// (financingInterest()); the contract is 已终止 with the termination day as stopCheckDate. Until
// then the letter states 我的's current principal as it stands when it is read; settled, it keeps
// that moment's figures: the principal with the interest taken, the penalty, and the principal
// less the penalty, the principal 我的 shows once the penalty is taken too.
//
// A penalty quoted for money leaving (a withdrawal's or an institution transfer's penalty rate,
// what the terminal's penalty dialog shows as 罚息) is booked as quoted: withdrawalPenalty() of the
// rate at the moment the request is made. The whole amount leaves; the penalty is a row of the
// interest records of its own, and what is paid out or credited is the amount less it.

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

#include "state_b.h"

namespace peer {

// The figures of one currency's record as 我的 shows them.
struct RecordFigures
{
    double principal = 0; // 当前本金
    double margin = 0; // 维持保证金 with the pending orders' margin (wccash)
    double available = 0; // 可用本金
    // Worked out from the positions (HKD), valued at their rates in fractions of a cent; a
    // record's own stored figures are given as they stand.
    bool workedOut = false;
};

// Nothing when the account has no record of `currency`.
std::optional<RecordFigures> recordFigures(const PeerAccount &account, const QString &currency);

// The account's records as the asset list answers them: the HKD record's worked-out figures
// (principal, margin, available, risk rate, market values and profits) follow the positions at
// their prices while the account holds any, as the terminal works them out; the financing level
// is the leverage of the contract in force (0 without one).
QJsonArray recordsAsShown(const PeerAccount &account);

// Adds each amount to its figure of the currency's record.
void addToRecord(PeerAccount &account, const QString &currency,
                 std::initializer_list<std::pair<const char *, double>> changes);

// What a settled capital-flow row moves in the records of the account `accountNo` (see above).
enum class FlowKind { Deposit, Withdrawal, Transfer, Realised };
struct FlowMove
{
    QString currency;
    double amount = 0; // signed: into the record above 0
    FlowKind kind = FlowKind::Realised;
};
QList<FlowMove> flowMoves(const QJsonObject &row, const QString &accountNo);
// Books what a settled row moves into the account's records: the cash (realcash, and the
// current and available principal of a record that keeps its own), the net deposits or the
// net transfers; `today` counts it in the HKD record's day figures too (the day's deposits,
// withdrawals and transfers).
void bookFlow(PeerAccount &account, const QJsonObject &row, bool today);
// Books the records afresh from the whole capital flow, after rows were taken out of it: each
// record's cash, net deposits and net transfers become the sums of its rows (its current and
// available principal move with its cash; what is held back stays held).
void rebookFlows(PeerAccount &account);

// The interest of a financing contract's financed amount (enCreditCash) at its annual rate for
// every day from `from` to `to`, over 365 days, to the cent; settled as a row of the interest
// records ("利息结算", orderNo "FI" and the contract's id) on `to`.
double financingInterest(const QJsonObject &contract, const QDate &from, const QDate &to);
QJsonObject interestRow(const QJsonObject &contract, double interest, const QString &created,
                        const QString &checked);

// Amounts converted between HKD, CNH and USD at the demo day's rates (the client's selling rate
// into HKD, its buying rate out of HKD), to the cent.
double convertMoney(double amount, const QString &from, const QString &to);

// The moment a request is booked at: the books' day at the clock's time, "yyyy-MM-dd HH:mm:ss".
QString bookingTime(const StateB &b);

// Files a money request answered with success (see above); returns its order number.
QString fileDeposit(StateB &b, PeerAccount &account, const QString &currency, double amount,
                    const QString &targetCurrency);
QString fileWithdrawal(StateB &b, PeerAccount &account, const QString &currency, double amount);
QString fileExchange(StateB &b, PeerAccount &account, const QString &currency, double amount,
                     const QString &remark);
// Decides a request under review: done or refused. False when none has the number.
bool decideMoneyRequest(StateB &b, PeerAccount &account, const QString &orderNo, bool done);

// Moves an amount between two of an institution's accounts of `account` (their ids as text), in
// one currency: the source pays the whole amount, the target gets it less the penalty its rate
// quotes (withdrawalPenalty() of the source's rate, the one queryWithdrawalInterest answers),
// each a settled row of the capital flow: the transfer (27) of what the target got, with the
// request's remark, and the penalty as a row of the interest records naming the source. Returns
// the penalty.
double transferCash(StateB &b, PeerAccount &account, const QString &currency,
                    const QString &sourceId, PeerCash &from, const QString &targetId, PeerCash &to,
                    double amount, const QJsonValue &mark);

// The penalty-interest rate of a withdrawal of `currency` (the fraction of the amount): while a
// contract is in force, for its currency, its annual rate for every day from today to its
// expiry over 365 days (the termination's rule on the amount withdrawn; on a shut day from the
// next trading day); else 0. A rate set in
// PeerAccount::withdrawalInterest takes its place.
double withdrawalPenaltyRate(const StateB &b, const PeerAccount &account, const QString &currency);

// The penalty of moving `amount` out at the penalty rate `rate` (a fraction), to the cent: the
// terminal's penalty dialog shows rate × amount as 罚息, and the books take what it shows.
double withdrawalPenalty(double rate, double amount);

// The amount held back by the withdrawals under review of a currency.
double pendingWithdrawals(const PeerAccount &account, const QString &currency);

// The figures of a contract's early termination on `stopDate`.
struct TerminationFigures
{
    QDate stopDate;
    double principal = 0;
    double penalty = 0;
    double drawTotal() const;
};
double terminationPenalty(const QJsonObject &contract, const QDate &stopDate);
// A termination estimated now (nothing applied for yet), or as applied for and, once
// settled, as settled.
TerminationFigures terminationFigures(const StateB &b, const PeerAccount &account,
                                      const QJsonObject &contract);
// The termination of a contract is applied for now.
void applyForTermination(const StateB &b, PeerAccount &account, qint64 contractId);
// The termination of the contract at `index` of the account's contracts is confirmed now: settled
// at once on a trading day, else 终止审核中 until its day begins.
void confirmTermination(StateB &b, PeerAccount &account, int index);
// Settles the confirmed terminations whose termination day has begun: Hong Kong's trading day
// under way (`dayUnderWay`) has reached it, or the books' day has passed it. The positions are
// to be valued at the moment's prices (ledger.h markToMarket) when one is due (terminationsDue()).
// True when one was settled.
bool terminationsDue(const StateB &b, const PeerAccount &account, const QDate &dayUnderWay);
bool settleDueTerminations(StateB &b, PeerAccount &account, const QDate &dayUnderWay);

} // namespace peer
