#pragma once
// The broker's books of one account: what a pending order holds back (the margin of a buy, the
// quantity of a sell), what a fill settles (the position, its cost and the day's realised
// profit) and the exchanges' price steps every price the peer quotes or fills at lies on. The
// account's replies (funds, positions, orders, deals) are the rows these functions keep.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <optional>

#include "price_steps.h"
#include "state_b.h"

namespace peer {

class StateA;

// The kind code of an instrument: 5 the STAR board (688xxx), 4 ChiNext (300xxx, 301xxx), 1 any
// other (main boards, Hong Kong, US).
int boardKind(const QString &code, int type);
// The currency of an instrument of market `type`: HKD, USD, or CNH for A-shares (the account's
// renminbi).
QString currencyOfType(int type);

// The trading rules' margin rate of an instrument (the one the order form shows).
double ruleMarginRate(const StateB &b, const QJsonObject &stock);
// The quantity of a long position that may still be sold; nothing when no long is held.
std::optional<qint64> sellable(const PeerAccount &account, qint64 stockId);

// Values a position row at `price`: its current price, value and profit (a short's the other
// way round).
void valueAt(QJsonObject &row, double price);
// Values every position of the account at its market's last price, where the market knows one
// (the stream's, else where the day's history stands: the close during a break or at night).
void markToMarket(const StateA &a, PeerAccount &account);

// True for the states of an order that still waits to deal (已报, 正报, 部成, 待撤, 部成待撤).
bool orderWorking(const QString &status);
// Books a pending order's hold: a buy's margin into the HKD record's order margin, a sell's
// quantity out of the position's available count.
void holdBack(PeerAccount &account, const PeerHold &hold);
// Books what a working order still to trade `qty` holds back, as every order that waits does
// (placed on the socket, sliced from an algorithmic order or seeded with the demo day): a buy
// its margin, in HKD at the buying rate and the trading rules' margin rate (the one the order
// form shows), a sell its quantity. The order is then matched on its market's moves.
void holdWorking(StateB &b, PeerAccount &account, qint64 orderNo, qint64 stockId, int type,
                 const QString &innerCode, bool buy, double price, qint64 qty);
// Gives back what the order `orderNo` held; the hold it was, if any.
std::optional<PeerHold> release(PeerAccount &account, qint64 orderNo);
// Gives back what a cancelled order held; it is no longer matched.
void releaseCancelled(StateB &b, PeerAccount &account, qint64 orderNo);
// The broker's fee on a deal of an instrument of market `type` (1 Hong Kong, 2 US, 3 A-share)
// of `amount` (price × quantity) in its currency: 0.1 % of the amount, rounded to the cent, and
// never less than the market's minimum (HKD 20, USD 3, CNH 20). Every deal row, seeded or
// filled, carries it as "sxf".
double dealFee(int type, double amount);
// The fee of a deal in HKD as the books take it from the principal: at the rate of the deal's
// side (a buy's at the buying rate, a sale's at the selling rate, as its amount is booked).
double dealFeeHkd(int type, bool buy, double fee);
// The fee of a deal row in HKD as the books take it, to the cent (its capital-flow row's).
double dealFeeBooked(const QJsonObject &deal);
// What a deal takes from the principal beyond what its position gives up: its fee, less what
// booking its realised profit `realised` (in HKD) to the cent added (PositionDay::fees).
double dealDayFees(const QJsonObject &deal, double realised);
// The realised profit in HKD of a sale of `qty` at `price` of shares that cost `costHkd` (at the
// buying rate they were booked at): the proceeds at the selling rate less that cost. A deal row's
// "yk" is it at the selling rate, in the instrument's currency; the fee is not in it.
double realisedHkd(int type, qint64 qty, double price, double costHkd);
// The market an instrument's rows (positions, orders, deals) name: its market's code ("HK",
// "NASDAQ", "SH") as "marketCode" and its business type (5, 6, 2) as "marketType", from the
// market list's row of the instrument's market number.
struct RowMarket
{
    QString code;
    int type = 0;
};
RowMarket rowMarketOf(const StateA &a, const QJsonObject &stock);
// A deal row: the 15 keys every deal of the account has, the fee by dealFee(). `stock` gives
// "id", "code", "name", "type" and "innerCode".
QJsonObject dealRow(qint64 dealNo, const QJsonObject &stock, const RowMarket &market, bool buy,
                    qint64 qty, double price, double yk, const QString &time);
// A capital-flow row of one movement, settled ("成功") at `checked` (null: none yet), with no
// account, order, deal or instrument named.
QJsonObject capitalFlowRow(int type, const QString &typestr, const QString &created,
                           const QJsonValue &checked, const QString &currency, const QString &money,
                           int direction);
// The capital-flow rows of a deal of the order `orderNo`: its fee (kind 100, "手续费") and, for a
// sale or a short's buy-back, its realised profit (kind 101, "盈亏", `realisedHkd` in HKD), dated
// at its trade time, each in the deal's currency ("money") and as booked in HKD to the cent
// ("targetMoney").
QJsonArray dealFlowRows(const QJsonObject &deal, qint64 orderNo, double realisedHkd);

// Settles a fill of `qty` at `price`: the position grows or shrinks at its cost, a sale's
// realised profit joins the principal and its proceeds the position's day (trading_day.h); the
// deal's fee is taken from the principal and counted in the position's day; the deal's
// capital-flow rows join the account's, and the principal moves by them (money_books.h). The deal
// row is returned with its realised profit.
QJsonObject settleFill(const StateA &a, const StateB &b, PeerAccount &account,
                       const QJsonObject &stock, bool buy, qint64 qty, double price, qint64 dealNo,
                       const QString &time);
// Settles a close-out of `qty` of the position at `index` at its current price where no listed
// instrument's fill does (a short's buy-back, a position the instrument list does not carry): the
// position shrinks by it (and goes when nothing is left) and gives up its share of the cost, the
// realised profit less the deal's fee joins the principal, and the deal row, of the position's own
// instrument, is returned with its capital-flow rows booked. `qty` is at most the quantity held.
QJsonObject settleCloseOut(const StateA &a, PeerAccount &account, qsizetype index, qint64 qty,
                           qint64 dealNo, const QString &time);
// The deal totals of an account: its deal rows (seeded and filled) added up by day, instrument
// and side: quantity, amount, average price and realised profit. A total's day is its market's
// trading day its deals belong to (dealDay(), trading_day.h: a US deal after midnight is of the
// day before), never a day its market is shut; the totals come newest day first and, within a
// day, newest first by their latest deal.
QJsonArray dealTotals(const StateA &a, const QJsonArray &deals);
// What a child order of an algorithmic parent has placed: all of it while it works or once
// dealt, only what it dealt once it ended otherwise (已撤, 部撤): what a cancelled child did not
// deal is no longer placed, and its parent's schedule files it again (algo_orders.h). The one
// rule of the parent's progress and of its schedule.
qint64 algoChildPlaced(const QJsonObject &child);
// An algorithmic parent row with its progress worked out from its child orders (those whose
// algoId is its "uid"): "weiTuoRate" the quantity they placed (algoChildPlaced()) and
// "cengJiaoRate" the quantity dealt, each over the parent's "num", as a percentage ("12.5%").
// A row without "uid" or "num" stays as it is.
QJsonObject algoWithProgress(const PeerAccount &account, QJsonObject parent);
// True while the market of `innerCode` trades (on the peer's clock).
bool sessionOpen(const StateA &a, const QString &innerCode);
// The time text of an order or deal booked now: the demo day at the clock's time.
QString orderTime(const StateB &b);

// Fills the pending orders of `innerCode` that the book now meets (its market trading), in
// every account: the rest of a partly dealt order fills, and the order's dealt amount and
// average price take it in.
void matchPending(StateA &a, StateB &b, const QString &innerCode);
// The same for the pending orders of one account (an algorithmic order's slice just filed),
// without bringing any account to the market's moment.
void fillWhereMet(const StateA &a, StateB &b, PeerAccount &account, const QString &innerCode);

} // namespace peer
