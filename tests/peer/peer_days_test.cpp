// The test peer's trading days as a broker keeps them, over its real sockets and HTTP service
// under a faked clock: day orders end at their market's close and give back what they held,
// positions take each new day's previous close and start its figures afresh, and the trading
// socket speaks to each connection for its own account only.
#include <gtest/gtest.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTcpSocket>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "funds_modes.h"
#include "peer_ledger.h"
#include "position_modes.h"
#include "kit/clock.h"
#include "market_feed.h"
#include "peer_routes.h"
#include "peer_http.h"
#include "peer_server.h"
#include "price_steps.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "state_a.h"
#include "state_b.h"
#include "test_support.h"
#include "trade_booking.h"
#include "trade_server.h"

namespace peerdays {

constexpr qint64 kDemoUid = 1001;
constexpr qint64 kOtherUid = 1002;
constexpr qint64 kTencentId = 10001; // 00700
constexpr qint64 kBankId = 10004; // 00939
constexpr qint64 kPudongId = 30001; // 600000
constexpr qint64 kMoutaiId = 30901; // 600519, held, not listed
const QString kTencent = QStringLiteral("00700_XHKG");
const QString kBank = QStringLiteral("00939_XHKG");
const QString kPudong = QStringLiteral("600000_XSHG");
const QString kMoutai = QStringLiteral("600519_XSHG");

QDateTime wallClock(int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

bool stillWorking(const QJsonObject &order)
{
    static const QStringList working { "1", "2", "3", "4", "6" };
    return working.contains(order.value("status").toString());
}

// The peer program's servers on one faked day: the HTTP routes, the quote stream and the
// trading socket wired as quorvex-peer wires them, its accounts seeded on that day.
struct DayPeer
{
    PeerServer http;
    QuoteServer quotes;
    TradeServer trade;

    bool start(const QDateTime &moment)
    {
        kit::Clock::fix(moment);
        // The demo account's rows are dated from the day the peer starts on.
        http.state<peer::StateB>().today = moment.date();
        installPeerRoutes(http);
        peer::wireQuotes(http, quotes);
        trade.pushesAfterOrder = true;
        peer::wireTrading(http, trade);
        return http.start() && trade.listen();
    }
    peer::StateA &a() { return http.state<peer::StateA>(); }
    peer::PeerAccount &account(qint64 uid) { return http.state<peer::StateB>().account(uid); }
    QString session(qint64 uid)
    {
        const QString token = a().openSession(uid);
        a().tradeSessions.insert(token);
        return token;
    }

    // The data of the JSON answer to a POST of `body` to `path`.
    QJsonValue post(const QByteArray &path, QJsonObject body, const QString &token)
    {
        body.insert("token", token);
        return testsupport::peerPost(http, path, body).value("data");
    }
    QJsonArray todaysOrders(const QString &token)
    {
        return post("FinanceAppAPI/stock/queryStockOrder", { { "cancel", 1 }, { "type", 1 } },
                    token)
            .toArray();
    }
    QJsonArray positions(const QString &token)
    {
        return post("FinanceAppAPI/stock/queryStockHolding", { { "todayyk", 1 }, { "ispush", 0 } },
                    token)
            .toArray();
    }
    double hkd(const QString &token, const char *key)
    {
        for (const QJsonValue &row :
             post("FinanceAppAPI/cash/queryUnitAssetsList", {}, token).toArray()) {
            if (row.toObject().value("currency").toString() == QLatin1String("HKD"))
                return row.toObject().value(QLatin1String(key)).toDouble();
        }
        return std::nan("");
    }
    QJsonObject hkdRecord(const QString &token)
    {
        for (const QJsonValue &row :
             post("FinanceAppAPI/cash/queryUnitAssetsList", {}, token).toArray()) {
            if (row.toObject().value("currency").toString() == QLatin1String("HKD"))
                return row.toObject();
        }
        return {};
    }
    // Today's deals, as the terminal asks for them (no dates) to learn the day's sales.
    QJsonArray todaysDeals(const QString &token)
    {
        return post("FinanceAppAPI/stock/queryStockDeal", {}, token).toArray();
    }
    // The quote snapshot of an instrument, as the market-data service gives it.
    QJsonObject snapshot(const QString &innerCode)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, http.httpPort());
        if (!socket.waitForConnected(testsupport::scaledMs(2000)))
            return {};
        socket.write("GET /HqQueryApi/GetTick?businType=5&contractNo=" + innerCode.toUtf8()
                     + "&tickType=1&isDelay=1 HTTP/1.1\r\nHost: x\r\n\r\n");
        QByteArray reply;
        testsupport::waitUntil([&] {
            reply += socket.readAll();
            return reply.contains("\r\n\r\n") && reply.trimmed().endsWith('}');
        });
        return QJsonDocument::fromJson(reply.mid(reply.indexOf("\r\n\r\n") + 4))
            .object()
            .value("data")
            .toArray()
            .at(0)
            .toObject();
    }
};

// One connection to the trading socket, as a terminal holds it: it logs in, sends orders and
// cancels, and keeps every frame the server sent it.
class TradeLine
{
public:
    struct Answer
    {
        int code = -1;
        QString message;
        qint64 orderId = 0;
    };

    explicit TradeLine(const TradeServer &server)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, server.port());
    }

    bool logIn(DayPeer &peer, qint64 uid)
    {
        if (!m_socket.waitForConnected(testsupport::scaledMs(2000)))
            return false;
        OmsTradeApi::ConnRequest login;
        login.set_clientid(uid);
        login.set_token(peer.session(uid).toStdString());
        const qsizetype from = m_frames.size();
        write(OmsTradeApi::SYS_OP_INIT, QByteArray::fromStdString(login.SerializeAsString()));
        const auto answer = frameAfter(from, OmsTradeApi::SYS_OP_INIT);
        return answer && answer->second == 0;
    }

    Answer order(qint64 userId, qint64 stockId, int direction, double price, int qty,
                 qint64 unitId = 0, int orderType = 5)
    {
        OmsTradeApi::OrderReq r;
        r.set_msgid(++m_msgId);
        if (unitId != 0)
            r.set_unitid(unitId);
        if (userId != 0)
            r.set_userid(userId);
        r.set_stockid(stockId);
        r.set_orderdirection(direction);
        r.set_orderqty(qty);
        r.set_pricetype(2);
        r.set_orderprice(price);
        r.set_ordertype(orderType);
        return ask(OmsTradeApi::ST_OP_ORDER, QByteArray::fromStdString(r.SerializeAsString()));
    }
    // A cancel names the account as its unit too (unitId 0), as the terminal sends it.
    Answer cancel(qint64 userId, qint64 orderId, qint64 unitId = 0)
    {
        OmsTradeApi::CancelReq r;
        r.set_msgid(++m_msgId);
        r.set_unitid(unitId != 0 ? unitId : userId);
        if (userId != 0)
            r.set_userid(userId);
        r.set_orderid(orderId);
        return ask(OmsTradeApi::ST_OP_CANCEL, QByteArray::fromStdString(r.SerializeAsString()));
    }

    // Everything the server sent before the answer to a heartbeat sent now: the pushes of what
    // happened so far have all arrived.
    bool settle()
    {
        const qsizetype from = m_frames.size();
        write(OmsTradeApi::SYS_HEART_BEAT, QByteArray());
        return frameAfter(from, OmsTradeApi::SYS_HEART_BEAT).has_value();
    }
    // The order pushes received.
    QList<OmsTradeApi::OrderInfo> orderPushes() const
    {
        QList<OmsTradeApi::OrderInfo> out;
        for (const auto &[type, status, payload] : m_frames) {
            OmsTradeApi::OrderInfo info;
            if (type == OmsTradeApi::ST_MSG_ORDER
                && info.ParseFromArray(payload.constData(), int(payload.size())))
                out.append(info);
        }
        return out;
    }
    // Waits for a frame of `type` from the server.
    bool receives(quint8 type) { return frameAfter(0, type).has_value(); }
    // How many frames of `type` the server sent so far (settle() first).
    qsizetype count(quint8 type) const
    {
        return std::count_if(m_frames.begin(), m_frames.end(),
                             [type](const Frame &f) { return f.type == type; });
    }
    // Waits for an order push of `orderNo` (with `status`, when given).
    std::optional<OmsTradeApi::OrderInfo> pushOf(qint64 orderNo,
                                                 std::optional<int> status = std::nullopt)
    {
        std::optional<OmsTradeApi::OrderInfo> found;
        testsupport::waitUntil([&] {
            read();
            for (const OmsTradeApi::OrderInfo &info : orderPushes()) {
                if (info.orderno() == orderNo && (!status || info.orderstatus() == *status))
                    found = info;
            }
            return found.has_value();
        });
        return found;
    }

private:
    struct Frame
    {
        quint8 type;
        quint8 status;
        QByteArray payload;
    };

    void write(quint8 type, const QByteArray &payload)
    {
        m_socket.write(TradeServer::frame(type, 0, payload));
    }
    void read()
    {
        m_bytes += m_socket.readAll();
        while (m_bytes.size() >= 16) {
            const int length = qFromBigEndian<quint16>(m_bytes.constData());
            if (m_bytes.size() < 16 + length)
                return;
            m_frames.append({ quint8(m_bytes[2]), quint8(m_bytes[3]), m_bytes.mid(16, length) });
            m_bytes.remove(0, 16 + length);
        }
    }
    // The first frame of `type` from index `from` on: its payload and status.
    std::optional<std::pair<QByteArray, int>> frameAfter(qsizetype from, quint8 type)
    {
        std::optional<std::pair<QByteArray, int>> found;
        testsupport::waitUntil([&] {
            read();
            for (qsizetype i = from; i < m_frames.size() && !found; ++i) {
                if (m_frames.at(i).type == type)
                    found = std::make_pair(m_frames.at(i).payload, int(m_frames.at(i).status));
            }
            return found.has_value();
        });
        return found;
    }
    Answer ask(quint8 type, const QByteArray &payload)
    {
        const qsizetype from = m_frames.size();
        write(type, payload);
        const auto frame = frameAfter(from, type);
        if (!frame)
            return {};
        OmsTradeApi::OrderResp resp;
        resp.ParseFromArray(frame->first.constData(), int(frame->first.size()));
        return { resp.errorcode(), QString::fromStdString(resp.errormsg()), resp.orderid() };
    }

    QTcpSocket m_socket;
    QByteArray m_bytes;
    QList<Frame> m_frames;
    qint64 m_msgId = 0;
};

class PeerDays : public ::testing::Test
{
protected:
    void SetUp() override { peer::StateA::setDemoDay(QDate()); }
    void TearDown() override
    {
        kit::Clock::setSource({});
        peer::StateA::setDemoDay(QDate());
    }
};

// The order lists and the holds agree: a long position may still sell its quantity less what
// today's working sells of it have still to sell, and the HKD order margin is what today's
// working buys have still to buy, at the trading rules' rate. Returns the working orders.
QList<QJsonObject> expectBooksAgree(DayPeer &peer, const QString &token)
{
    QList<QJsonObject> working;
    QHash<qint64, qint64> selling;
    double margins = 0;
    for (const QJsonValue &v : peer.todaysOrders(token)) {
        const QJsonObject order = v.toObject();
        if (!stillWorking(order))
            continue;
        working.append(order);
        const qint64 left
            = order.value("orderAmount").toInteger() - order.value("dealAmount").toInteger();
        if (order.value("tradeFlag").toInt() == 2) {
            selling[order.value("stockId").toInteger()] += left;
        } else {
            const QString code = order.value("innerCode").toString();
            const int type = code.endsWith(QLatin1String("_XHKG"))
                ? 1
                : (code.endsWith(QLatin1String("_XSHG")) || code.endsWith(QLatin1String("_XSHE"))
                       ? 3
                       : 2);
            margins += order.value("orderPrice").toDouble() * double(left)
                * peer::StateB::demoRate(type, true)
                * peer::StateB::ruleFor(type).value("marginRate").toDouble();
        }
    }
    for (const QJsonValue &v : peer.positions(token)) {
        const QJsonObject row = v.toObject();
        if (row.value("openType").toInt() != 1)
            continue;
        const qint64 stockId = row.value("stockId").toInteger();
        EXPECT_EQ(row.value("availableCount").toInteger(),
                  row.value("holdCount").toInteger() - selling.value(stockId))
            << row.value("contractNo").toString().toStdString();
    }
    EXPECT_NEAR(peer.hkd(token, "wtbzj"), margins, 1e-6);
    return working;
}

QJsonObject rowOf(const QJsonArray &rows, const char *key, qint64 value)
{
    for (const QJsonValue &v : rows) {
        if (v.toObject().value(QLatin1String(key)).toInteger() == value)
            return v.toObject();
    }
    return {};
}

// The first row whose status code is `status`.
QJsonObject rowWithStatus(const QJsonArray &rows, const char *status)
{
    for (const QJsonValue &v : rows) {
        if (v.toObject().value("status").toString() == QLatin1String(status))
            return v.toObject();
    }
    return {};
}

// The rate the terminal values a position with: the selling rate for a long, the buying rate
// for a short.
double valuedAt(const QJsonObject &row)
{
    return peer::StateB::demoRate(row.value("type").toInt(), row.value("openType").toInt() != 1);
}

// The HKD record's 今日盈亏 as the terminal works it out from the positions at their prices:
// the current principal (cash, plus each position's value at its rate less its cost, less the
// frozen cash) less the principal at the last close, the day's deposits and transfers and the
// frozen cash at the last close, plus the day's withdrawals and the frozen cash.
double accountDay(const QJsonObject &hkd, const QJsonArray &positions)
{
    double held = 0;
    for (const QJsonValue &v : positions) {
        const QJsonObject row = v.toObject();
        const double side = row.value("openType").toInt() == 1 ? 1 : -1;
        held += side
            * (row.value("currentPrice").toDouble() * valuedAt(row)
                   * row.value("holdCount").toDouble()
               - row.value("hkdTotalValue").toDouble());
    }
    const auto f = [&hkd](const char *key) { return hkd.value(QLatin1String(key)).toDouble(); };
    const double current = f("realcash") + held - f("frozencash");
    return current - f("lastdaycash") - f("todayDeposit") + f("todayWithdrawal") + f("frozencash")
        - f("lastdayFrozenCash") - f("transfercash");
}

// The day's moves of positions in HKD: each one's 今日盈亏 as the terminal works it out (its
// value now less the value at the previous close of what it held then, less the day's buys,
// plus the day's sales) at the rate it is valued with, the day's buys paid at the buying rate.
// The day's sales are, as the terminal takes them, every sale of the instrument in today's deals
// (todaysDeals()). The fees of today's deals, which the principal paid, come off: each deal's
// fee at the rate of its side.
double positionsDay(const QJsonArray &positions, const QJsonArray &todaysDeals)
{
    double sum = 0;
    for (const QJsonValue &d : todaysDeals) {
        const QJsonObject deal = d.toObject();
        const QString code = deal.value("innerCode").toString();
        const int type = code.endsWith(QLatin1String("_XHKG"))
            ? 1
            : (code.endsWith(QLatin1String("_XSHG")) || code.endsWith(QLatin1String("_XSHE")) ? 3
                                                                                          : 2);
        sum -= deal.value("sxf").toDouble()
            * peer::StateB::demoRate(type, deal.value("tradeFlag").toInt() == 1);
    }
    for (const QJsonValue &v : positions) {
        const QJsonObject row = v.toObject();
        const QString code = row.value("innerCode").toString();
        double sold = 0;
        for (const QJsonValue &d : todaysDeals) {
            const QJsonObject deal = d.toObject();
            if (deal.value("innerCode").toString() == code && deal.value("tradeFlag").toInt() == 2)
                sold += deal.value("tradePrice").toDouble() * deal.value("tradeNums").toDouble();
        }
        const double side = row.value("openType").toInt() == 1 ? 1 : -1;
        const double bought = row.value("todaybuyvalue").toDouble();
        const double dayProfit = side
                * (row.value("currentPrice").toDouble() * row.value("holdCount").toDouble()
                   - row.value("lastprice").toDouble() * row.value("beginCount").toDouble())
            - bought + sold;
        const double rate = valuedAt(row);
        sum += dayProfit * rate
            + bought * (rate - peer::StateB::demoRate(row.value("type").toInt(), true));
    }
    return sum;
}

// The broker's fee on a deal: 0.1 % of its amount in its currency, rounded to the cent, at least
// USD 3 on a US share and 20 of the currency (HKD, CNH) on any other.
double feeOf(const QString &innerCode, double amount)
{
    const double least = innerCode.endsWith(QLatin1String("_XNAS")) ? 3.0 : 20.0;
    return std::max(least, std::round(amount * 0.1) / 100);
}

// Every deal row has one form, the seeded ones and the session's fills alike: the same keys, the
// market named by its code and business type, and the fee of the rule on its own price ×
// quantity. The principal pays the fee a fill shows (an A-share's CNH fee at the buying rate, a
// sale's out of its realised profit), and the fee and a sale's profit are in the capital-flow
// records of the deal.
TEST_F(PeerDays, EveryDealRowHasOneFormAndTheFeeItShowsIsPaid)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    const QStringList keys { "contractName", "contractNo", "currency",   "dealNo",
                             "innerCode",    "marketCode", "marketType", "stockId",
                             "sxf",          "tradeFlag",  "tradeFlagStr", "tradeNums",
                             "tradePrice",   "tradeTime",  "yk" };
    const struct
    {
        const char *suffix, *code, *currency;
        int type;
    } markets[] = { { "_XHKG", "HK", "HKD", 5 }, { "_XNAS", "NASDAQ", "USD", 6 },
                    { "_XSHG", "SH", "CNH", 2 } };
    const auto expectForm = [&](const QJsonObject &deal) {
        const QString code = deal.value("innerCode").toString();
        SCOPED_TRACE(code.toStdString() + " deal " + std::to_string(deal.value("dealNo").toInteger()));
        QStringList has = deal.keys();
        has.sort();
        EXPECT_EQ(has, keys);
        EXPECT_DOUBLE_EQ(deal.value("sxf").toDouble(),
                         feeOf(code, deal.value("tradePrice").toDouble()
                                   * deal.value("tradeNums").toDouble()));
        bool known = false;
        for (const auto &m : markets) {
            if (!code.endsWith(QLatin1String(m.suffix)))
                continue;
            known = true;
            EXPECT_EQ(deal.value("marketCode").toString(), m.code);
            EXPECT_EQ(deal.value("marketType").toInt(), m.type);
            EXPECT_EQ(deal.value("currency").toString(), m.currency);
        }
        EXPECT_TRUE(known);
    };
    const QString from = QStringLiteral("2026-12-01");
    const QString to = QStringLiteral("2026-12-16");
    const auto deals = [&] {
        return peer.post("FinanceAppAPI/stock/queryStockDeal",
                         { { "startDate", from }, { "endDate", to } }, token)
            .toArray();
    };
    const auto flowOf = [&](const QByteArray &path, qint64 dealNo) {
        for (const QJsonValue &v :
             peer.post(path, { { "startDate", from }, { "endDate", to } }, token).toArray()) {
            if (v.toObject().value("dealNo").toString() == QString::number(dealNo))
                return v.toObject();
        }
        return QJsonObject();
    };
    const auto expectFlows = [&](const QJsonObject &deal) {
        const qint64 no = deal.value("dealNo").toInteger();
        const QJsonObject fee = flowOf("FinanceAppAPI/trade/queryTradeSxf", no);
        EXPECT_EQ(fee.value("money").toString(),
                  QString::number(deal.value("sxf").toDouble(), 'f', 2));
        EXPECT_EQ(fee.value("currency"), deal.value("currency"));
        EXPECT_EQ(fee.value("tradeTime"), deal.value("tradeTime"));
        const QJsonObject profit = flowOf("FinanceAppAPI/trade/queryTradeYk", no);
        if (deal.value("tradeFlag").toInt() == 2)
            EXPECT_EQ(profit.value("money").toString(),
                      QString::number(deal.value("yk").toDouble(), 'f', 2));
        else
            EXPECT_TRUE(profit.isEmpty());
    };

    // The seeded deals: Hong Kong, US and A-share ones, bought and sold.
    const QJsonArray seeded = deals();
    ASSERT_EQ(seeded.size(), 5);
    for (const QJsonValue &v : seeded) {
        expectForm(v.toObject());
        expectFlows(v.toObject());
    }

    // Fills of the session: a buy and a sale of 騰訊控股 (fees over the least) and a buy of 浦发银行
    // (the least fee, CNH 20, paid at the buying rate).
    const struct
    {
        const char *name;
        qint64 stockId;
        QString innerCode;
        int side;
        double rate; // of the fee into HKD
    } fills[] = {
        { "騰訊控股 bought", kTencentId, kTencent, 1, 1.0 },
        { "騰訊控股 sold", kTencentId, kTencent, 2, 1.0 },
        { "浦发银行 bought", kPudongId, kPudong, 1, peer::StateB::demoRate(3, true) },
    };
    for (const auto &f : fills) {
        SCOPED_TRACE(f.name);
        peer.quotes.nextQuote(f.innerCode);
        const auto book = peer.a().bestBidAsk(f.innerCode);
        ASSERT_TRUE(book);
        const double cash = peer.hkd(token, "realcash");
        const double principal = peer.hkd(token, "currentCash");
        const double unrealised = peer.hkd(token, "holdyk");
        const TradeLine::Answer placed
            = line.order(kDemoUid, f.stockId, f.side, f.side == 1 ? book->second : book->first, 100);
        ASSERT_EQ(placed.code, 0);
        const QJsonObject deal = rowOf(deals(), "dealNo", placed.orderId);
        ASSERT_FALSE(deal.isEmpty());
        expectForm(deal);
        expectFlows(deal);
        EXPECT_DOUBLE_EQ(deal.value("tradePrice").toDouble(),
                         f.side == 1 ? book->second : book->first);
        // What the principal took: the fee at its rate, less a sale's profit (HKD: rate 1).
        const double paid = deal.value("sxf").toDouble() * f.rate
            - (f.side == 2 ? deal.value("yk").toDouble() : 0.0);
        EXPECT_NEAR(cash - peer.hkd(token, "realcash"), paid, 0.006);
        // The principal takes the same, beside the positions' move at their prices (a buy at the
        // ask is valued at the last price).
        EXPECT_NEAR(principal - peer.hkd(token, "currentCash"),
                    paid - (peer.hkd(token, "holdyk") - unrealised), 0.006);
    }
}

// A close-out (order type 9) is dealt as any order: the demo account's short 重庆银行 is bought
// back and its long 騰訊控股 sold at their prices, each with its order row (filled), its deal row
// of the one form with its fee, and its profit less the fee in the principal: a short gains what
// it was sold at less what it is bought back at.
TEST_F(PeerDays, ACloseOutIsDealtAndBookedAsAnyOrder)
{
    constexpr qint64 kChongqingId = 30004; // 601963, 2,000 short at 8.10
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    const struct
    {
        const char *name;
        qint64 stockId;
        QString innerCode;
        int side; // of the close-out
        double buyingRate, sellingRate;
    } cases[] = {
        { "a short bought back", kChongqingId, QStringLiteral("601963_XSHG"), 1,
          peer::StateB::demoRate(3, true), peer::StateB::demoRate(3, false) },
        { "a long sold", kTencentId, kTencent, 2, 1.0, 1.0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject held = rowOf(peer.positions(token), "stockId", c.stockId);
        ASSERT_FALSE(held.isEmpty());
        const qint64 qty = held.value("holdCount").toInteger();
        const double price = held.value("currentPrice").toDouble();
        const double cost = held.value("hkdTotalValue").toDouble();
        const double cash = peer.hkd(token, "realcash");
        const TradeLine::Answer placed
            = line.order(kDemoUid, c.stockId, c.side, price, int(qty), 0, 9);
        ASSERT_EQ(placed.code, 0);
        EXPECT_TRUE(rowOf(peer.positions(token), "stockId", c.stockId).isEmpty());

        const QJsonObject order = rowOf(peer.todaysOrders(token), "orderNo", placed.orderId);
        EXPECT_EQ(order.value("status").toString(), "7");
        EXPECT_EQ(order.value("dealAmount").toInteger(), qty);
        EXPECT_EQ(order.value("tradeFlag").toInt(), c.side);
        EXPECT_DOUBLE_EQ(order.value("avgPrice").toDouble(), price);

        const QJsonObject deal = rowOf(peer.todaysDeals(token), "dealNo", placed.orderId);
        ASSERT_FALSE(deal.isEmpty());
        EXPECT_EQ(deal.size(), 15);
        EXPECT_EQ(deal.value("tradeFlag").toInt(), c.side);
        EXPECT_EQ(deal.value("tradeNums").toInteger(), qty);
        EXPECT_DOUBLE_EQ(deal.value("tradePrice").toDouble(), price);
        EXPECT_DOUBLE_EQ(deal.value("sxf").toDouble(), feeOf(c.innerCode, price * double(qty)));
        // Profit in HKD: a short's cost (what it was sold at) less the buy-back at the buying
        // rate; a long's sale at the selling rate less its cost. The principal takes it less the
        // fee at the rate of the side, each booked to the cent (its capital-flow rows).
        const double realised = c.side == 1 ? cost - price * double(qty) * c.buyingRate
                                            : price * double(qty) * c.sellingRate - cost;
        const double sideRate = c.side == 1 ? c.buyingRate : c.sellingRate;
        EXPECT_NEAR(deal.value("yk").toDouble(), realised / sideRate, 0.006);
        const auto toCents = [](double v) { return std::round(v * 100) / 100; };
        EXPECT_NEAR(peer.hkd(token, "realcash") - cash,
                    toCents(realised) - toCents(deal.value("sxf").toDouble() * sideRate), 1e-6);
    }
}

// A peer run across the night: from an afternoon (Wednesday, Friday) to the next trading day's
// open (Thursday, Monday). Yesterday's working orders, seeded or placed, have ended as cancelled
// (partly, when something dealt), hold nothing and do not fill on the new day; a position held
// from before takes the quote's previous close, holds at the day's start what it held at the
// last close and has bought nothing yet, so the terminal's 今日盈亏 of it is (last − previous
// close) × quantity.
TEST_F(PeerDays, YesterdaysOrdersEndAndPositionsStartTheNewDay)
{
    const struct
    {
        const char *night;
        QDateTime afternoon;
        QDateTime nextOpen;
        double tencentPreClose; // 0: not checked by value
    } nights[] = {
        { "Wednesday to Thursday", wallClock(12, 16, 14, 0), wallClock(12, 17, 9, 40), 385.4 },
        { "Friday to Monday", wallClock(12, 18, 14, 0), wallClock(12, 21, 9, 40), 0 },
    };
    for (const auto &n : nights) {
        SCOPED_TRACE(n.night);
        DayPeer peer;
        ASSERT_TRUE(peer.start(n.afternoon));
        const QString token = peer.session(kDemoUid);
        TradeLine line(peer.trade);
        ASSERT_TRUE(line.logIn(peer, kDemoUid));

        // The afternoon: a buy and a sell that wait, and a buy that fills at once.
        const double tencent = peer.snapshot(kTencent).value("QLastPrice").toDouble();
        ASSERT_EQ(line.order(kDemoUid, kTencentId, 1, peer::onStep(1, tencent * 0.95), 100).code,
                  0);
        ASSERT_EQ(line.order(kDemoUid, kBankId, 2, 6.5, 1000).code, 0);
        const auto limits = peer.a().limitPrices(kPudong);
        ASSERT_TRUE(limits);
        ASSERT_EQ(line.order(kDemoUid, kPudongId, 1, limits->second, 300).code, 0);
        const QList<QJsonObject> working = expectBooksAgree(peer, token);
        ASSERT_GE(working.size(), 3);
        QJsonArray positions = peer.positions(token);
        // The day's previous close, as the quote gives it.
        const double preClose = peer.snapshot(kTencent).value("QPreClosingPrice").toDouble();
        EXPECT_DOUBLE_EQ(rowOf(positions, "stockId", kTencentId).value("lastprice").toDouble(),
                         preClose);
        if (n.tencentPreClose > 0) {
            EXPECT_DOUBLE_EQ(preClose, n.tencentPreClose);
        }
        const QJsonObject bought = rowOf(positions, "stockId", kPudongId);
        EXPECT_EQ(bought.value("beginCount").toInteger(), 0);
        EXPECT_GT(bought.value("todaybuyvalue").toDouble(), 0);
        QHash<qint64, qint64> heldAtClose;
        for (const QJsonValue &v : positions)
            heldAtClose.insert(v.toObject().value("stockId").toInteger(),
                               v.toObject().value("holdCount").toInteger());
        const qsizetype deals = peer.account(kDemoUid).deals.size();

        // The next trading day's open: the market moves, the old orders meet no book.
        kit::Clock::fix(n.nextOpen);
        for (const QString &code : { kTencent, kBank, kPudong })
            for (int i = 0; i < 20; ++i)
                peer.quotes.nextQuote(code);
        EXPECT_EQ(peer.account(kDemoUid).deals.size(), deals) << "nothing of yesterday filled";
        EXPECT_TRUE(expectBooksAgree(peer, token).isEmpty());
        EXPECT_TRUE(peer.account(kDemoUid).holds.isEmpty());
        EXPECT_NEAR(peer.hkd(token, "wtbzj"), 0, 1e-6);
        for (const QJsonObject &before : working) {
            const qint64 orderNo = before.value("orderNo").toInteger();
            SCOPED_TRACE(orderNo);
            QJsonObject now;
            for (const peer::PeerOrder &o : peer.account(kDemoUid).orders) {
                if (o.row.value("orderNo").toInteger() == orderNo)
                    now = o.row;
            }
            const bool partly = before.value("dealAmount").toInteger() > 0;
            EXPECT_EQ(now.value("status").toString(), partly ? "9" : "8");
            EXPECT_EQ(now.value("dealAmount"), before.value("dealAmount"));
        }
        positions = peer.positions(token);
        // 贵州茅台's seeded sale (待撤) held its shares; they are free again.
        const QJsonObject moutai = rowOf(positions, "stockId", kMoutaiId);
        EXPECT_EQ(moutai.value("availableCount").toInteger(), 100);
        for (const QJsonValue &v : positions) {
            const QJsonObject row = v.toObject();
            const QString code = row.value("innerCode").toString();
            SCOPED_TRACE(code.toStdString());
            const qint64 held = row.value("holdCount").toInteger();
            EXPECT_EQ(held, heldAtClose.value(row.value("stockId").toInteger()));
            EXPECT_EQ(row.value("beginCount").toInteger(), held);
            EXPECT_EQ(row.value("todaybuyvalue").toDouble(), 0);
            const QJsonObject tick = peer.snapshot(code);
            EXPECT_DOUBLE_EQ(row.value("lastprice").toDouble(),
                             tick.value("QPreClosingPrice").toDouble());
            EXPECT_DOUBLE_EQ(row.value("currentPrice").toDouble(),
                             tick.value("QLastPrice").toDouble());
        }
    }
}

// A held instrument the instrument list does not carry (贵州茅台) goes through the night as a
// listed one does: Thursday's previous close is the last price Wednesday's stream traded it at, in
// the position's lastprice, in its snapshot and in the quotes of Thursday, so the position's day
// profit is the move from there, and the account's day is its positions' day moves.
TEST_F(PeerDays, AHeldInstrumentTheListLacksStartsTheNewDayFromItsLastClose)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 14, 50)));
    ASSERT_FALSE(peer.a().instrumentByInnerCode(kMoutai));
    const QString token = peer.session(kDemoUid);
    const auto expectDayIsThePositions = [&] {
        const QJsonArray positions = peer.positions(token);
        EXPECT_NEAR(accountDay(peer.hkdRecord(token), positions),
                    positionsDay(positions, peer.todaysDeals(token)), 0.005);
    };

    // Wednesday's last ten minutes of trading.
    YsHqInfo quote;
    for (const QDateTime &t : { wallClock(12, 16, 14, 50, 10), wallClock(12, 16, 14, 59, 30) }) {
        kit::Clock::fix(t);
        for (int i = 0; i < 20; ++i)
            quote = peer.quotes.nextQuote(kMoutai);
    }
    const QJsonObject wednesday = rowOf(peer.positions(token), "stockId", kMoutaiId);
    ASSERT_GT(wednesday.value("holdCount").toInteger(), 0);
    EXPECT_DOUBLE_EQ(wednesday.value("lastprice").toDouble(), quote.qpreclosingprice());
    expectDayIsThePositions();
    const double lastClose = quote.qlastprice();

    // Thursday's open, before its first quote and after.
    kit::Clock::fix(wallClock(12, 17, 9, 40));
    QJsonObject moutai = rowOf(peer.positions(token), "stockId", kMoutaiId);
    EXPECT_DOUBLE_EQ(moutai.value("lastprice").toDouble(), lastClose);
    EXPECT_DOUBLE_EQ(peer.snapshot(kMoutai).value("QPreClosingPrice").toDouble(), lastClose);
    expectDayIsThePositions();
    for (int i = 0; i < 20; ++i)
        quote = peer.quotes.nextQuote(kMoutai);
    EXPECT_DOUBLE_EQ(quote.qpreclosingprice(), lastClose);
    moutai = rowOf(peer.positions(token), "stockId", kMoutaiId);
    EXPECT_DOUBLE_EQ(moutai.value("lastprice").toDouble(), lastClose);
    EXPECT_DOUBLE_EQ(moutai.value("currentPrice").toDouble(), quote.qlastprice());
    EXPECT_EQ(moutai.value("beginCount").toInteger(), moutai.value("holdCount").toInteger());
    EXPECT_EQ(moutai.value("todaybuyvalue").toDouble(), 0);
    expectDayIsThePositions();
}

// The account's 今日盈亏 is the day's moves of its positions in HKD, each over its own market's
// trading day, on the day the peer started (with its deals), after the afternoon's deals (a
// position bought back after it was sold out takes up its day again, and one sold out keeps its
// day until its market's next one), when the US market alone begins its next day, and at the
// next trading day's open, where nothing but the quotes moved since the close. Money moved during
// the day (deposits, withdrawals, transfers, a frozen withdrawal) is no profit; at Hong Kong's open
// the day's movements start at 0, the frozen cash is the close's, and the principal at the last
// close is what the account stood at then.
TEST_F(PeerDays, TheAccountsDayProfitIsItsPositionsDayMovesAcrossTheNight)
{
    constexpr qint64 kAppleId = 20001;
    const QString kApple = QStringLiteral("AAPL_XNAS");
    const struct
    {
        const char *night;
        QDateTime afternoon;
        QDateTime usOpen;
        QDateTime nextOpen;
    } nights[] = {
        { "Wednesday to Thursday", wallClock(12, 16, 14, 0), wallClock(12, 16, 21, 40),
          wallClock(12, 17, 9, 40) },
        { "Friday to Monday", wallClock(12, 18, 14, 0), wallClock(12, 18, 21, 40),
          wallClock(12, 21, 9, 40) },
    };
    for (const auto &n : nights) {
        SCOPED_TRACE(n.night);
        DayPeer peer;
        ASSERT_TRUE(peer.start(n.afternoon));
        const QString token = peer.session(kDemoUid);
        TradeLine line(peer.trade);
        ASSERT_TRUE(line.logIn(peer, kDemoUid));
        // `closed`: rows of positions sold out today, held 0.
        const auto expectDayIsThePositions = [&](const char *when, const QJsonArray &closed = {}) {
            SCOPED_TRACE(when);
            QJsonArray positions = peer.positions(token);
            const double account = accountDay(peer.hkdRecord(token), positions);
            for (const QJsonValue &row : closed)
                positions.append(row);
            EXPECT_NEAR(account, positionsDay(positions, peer.todaysDeals(token)), 0.005);
        };
        expectDayIsThePositions("the start");

        // The day's money, as the broker's cash desk books it in the HKD record: 5,000 deposited,
        // 1,000 withdrawn, 300 transferred in, 2,000 frozen for a withdrawal under way.
        {
            peer::PeerAccount &account = peer.account(kDemoUid);
            QJsonObject hkd = account.unitAssets.at(0).toObject();
            ASSERT_EQ(hkd.value("currency").toString(), "HKD");
            hkd.insert("realcash", hkd.value("realcash").toDouble() + 5000 - 1000 + 300);
            hkd.insert("todayDeposit", 5000);
            hkd.insert("todayWithdrawal", 1000);
            hkd.insert("transfercash", 300);
            hkd.insert("frozencash", 2000);
            account.unitAssets.replace(0, hkd);
        }
        expectDayIsThePositions("money moved");

        // 騰訊控股 sold out at the bid, and bought back in part at the ask.
        const YsHqInfo quote = peer.quotes.nextQuote(kTencent);
        QJsonObject tencent = rowOf(peer.positions(token), "stockId", kTencentId);
        const qint64 held = tencent.value("holdCount").toInteger();
        ASSERT_GT(held, 0);
        ASSERT_EQ(tencent.value("availableCount").toInteger(), held);
        ASSERT_EQ(line.order(kDemoUid, kTencentId, 2, quote.qbidprice(0), int(held)).code, 0);
        ASSERT_TRUE(rowOf(peer.positions(token), "stockId", kTencentId).isEmpty());
        tencent.insert("holdCount", 0);
        expectDayIsThePositions("sold out", { tencent });
        const double ask = peer.a().bestBidAsk(kTencent)->second;
        ASSERT_EQ(line.order(kDemoUid, kTencentId, 1, ask, 100).code, 0);
        const QJsonObject back = rowOf(peer.positions(token), "stockId", kTencentId);
        EXPECT_EQ(back.value("holdCount").toInteger(), 100);
        EXPECT_EQ(back.value("beginCount").toInteger(), tencent.value("beginCount").toInteger());
        EXPECT_DOUBLE_EQ(back.value("lastprice").toDouble(), tencent.value("lastprice").toDouble());
        EXPECT_NEAR(back.value("todaybuyvalue").toDouble(),
                    tencent.value("todaybuyvalue").toDouble() + ask * 100, 1e-6);
        expectDayIsThePositions("bought back");
        ASSERT_EQ(
            line.order(kDemoUid, kTencentId, 2, peer.a().bestBidAsk(kTencent)->first, 100).code, 0);
        ASSERT_TRUE(rowOf(peer.positions(token), "stockId", kTencentId).isEmpty());
        QJsonObject soldOut = back;
        soldOut.insert("holdCount", 0);
        expectDayIsThePositions("sold out again", { soldOut });

        // The US market begins its next day; Hong Kong's day stands at its close, with the
        // day of the position sold out in it.
        kit::Clock::fix(n.usOpen);
        for (int i = 0; i < 5; ++i)
            peer.quotes.nextQuote(kApple);
        // The US position starts its day afresh; 騰訊控股 keeps Hong Kong's.
        const QJsonArray evening = peer.positions(token);
        const QJsonObject apple = rowOf(evening, "stockId", kAppleId);
        EXPECT_EQ(apple.value("beginCount").toInteger(), apple.value("holdCount").toInteger());
        EXPECT_EQ(apple.value("todaybuyvalue").toDouble(), 0);
        expectDayIsThePositions("the US open", { soldOut });
        EXPECT_EQ(peer.hkd(token, "todayDeposit"), 5000);

        // Past midnight, in the US session: the clock's day is the next, the markets' are not.
        kit::Clock::fix(QDateTime(n.afternoon.date().addDays(1), QTime(0, 30), Qt::LocalTime));
        peer.quotes.nextQuote(kApple);
        expectDayIsThePositions("past midnight", { soldOut });

        // The next trading day's open: the market moves, nothing else.
        kit::Clock::fix(n.nextOpen);
        for (const QString &code : { kTencent, kBank, kApple })
            for (int i = 0; i < 5; ++i)
                peer.quotes.nextQuote(code);
        const QJsonObject hkd = peer.hkdRecord(token);
        EXPECT_EQ(hkd.value("todayDeposit").toDouble(), 0);
        EXPECT_EQ(hkd.value("todayWithdrawal").toDouble(), 0);
        EXPECT_EQ(hkd.value("transfercash").toDouble(), 0);
        EXPECT_EQ(hkd.value("lastdayFrozenCash").toDouble(), 2000);
        EXPECT_EQ(hkd.value("frozencash").toDouble(), 2000);
        // The principal at the close: the cash, every position at its previous close (the
        // close of its market's last day) less its cost, less the frozen cash.
        double atClose = hkd.value("realcash").toDouble() - 2000;
        const QJsonArray positions = peer.positions(token);
        for (const QJsonValue &v : positions) {
            const QJsonObject row = v.toObject();
            ASSERT_EQ(row.value("beginCount").toInteger(), row.value("holdCount").toInteger());
            const double side = row.value("openType").toInt() == 1 ? 1 : -1;
            atClose += side
                * (row.value("lastprice").toDouble() * valuedAt(row)
                       * row.value("holdCount").toDouble()
                   - row.value("hkdTotalValue").toDouble());
        }
        EXPECT_NEAR(hkd.value("lastdaycash").toDouble(), atClose, 0.005);
        expectDayIsThePositions("the next open");
    }
}

// A position sold out keeps its day in the account's until its own market begins the next one,
// whenever the other markets begin theirs: a US position sold out in the evening is still in the
// account's day after Hong Kong's next open, and leaves it at the next US open.
TEST_F(PeerDays, APositionSoldOutLeavesTheAccountsDayAtItsMarketsNextDay)
{
    constexpr qint64 kAppleId = 20001;
    const QString kApple = QStringLiteral("AAPL_XNAS");
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 21, 40)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    const auto expectDayIsThePositions = [&](const char *when, const QJsonArray &closed) {
        SCOPED_TRACE(when);
        QJsonArray positions = peer.positions(token);
        const double account = accountDay(peer.hkdRecord(token), positions);
        for (const QJsonValue &row : closed)
            positions.append(row);
        EXPECT_NEAR(account, positionsDay(positions, peer.todaysDeals(token)), 0.005);
    };

    const YsHqInfo quote = peer.quotes.nextQuote(kApple);
    QJsonObject apple = rowOf(peer.positions(token), "stockId", kAppleId);
    const qint64 held = apple.value("holdCount").toInteger();
    ASSERT_GT(held, 0);
    ASSERT_EQ(line.order(kDemoUid, kAppleId, 2, quote.qbidprice(0), int(held)).code, 0);
    ASSERT_TRUE(rowOf(peer.positions(token), "stockId", kAppleId).isEmpty());
    apple.insert("holdCount", 0);
    expectDayIsThePositions("sold out", { apple });

    kit::Clock::fix(wallClock(12, 17, 10, 0));
    expectDayIsThePositions("Hong Kong's next day", { apple });

    kit::Clock::fix(wallClock(12, 17, 21, 40));
    expectDayIsThePositions("the US's next day", {});
}

// An order that waits holds until the first close of its market after it was placed: across
// midnight where the session runs past it (a US share), and on the next trading day for one
// placed after the close or at the weekend. Until it ends the day's order list shows it, so
// what holds can be seen and cancelled; once ended it holds nothing and the list shows it
// cancelled for the rest of that trading day.
TEST_F(PeerDays, AnOrderEndsAtTheFirstCloseAfterItWasPlaced)
{
    constexpr qint64 kAppleId = 20001;
    const struct
    {
        const char *name;
        QDateTime placed;
        qint64 stockId;
        QDateTime lastWorking; // on a later clock day than the order's
        QDateTime ended;
    } cases[] = {
        { "a US share in its night session", wallClock(12, 16, 22, 0), kAppleId,
          wallClock(12, 17, 3, 59, 59), wallClock(12, 17, 4, 0) },
        { "Hong Kong after its close", wallClock(12, 16, 17, 0), kTencentId,
          wallClock(12, 17, 15, 59, 59), wallClock(12, 17, 16, 0) },
        { "A-shares at the weekend", wallClock(12, 19, 11, 0), kPudongId,
          wallClock(12, 21, 14, 59, 59), wallClock(12, 21, 15, 0) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DayPeer peer;
        ASSERT_TRUE(peer.start(c.placed));
        const QString token = peer.session(kDemoUid);
        TradeLine line(peer.trade);
        ASSERT_TRUE(line.logIn(peer, kDemoUid));
        // A buy well under the market (at an A-share's lower limit): it waits.
        const QString code = peer.a().instrumentById(c.stockId)->value("innerCode").toString();
        const auto limits = peer.a().limitPrices(code);
        const double price = limits ? limits->first : std::floor(*peer.a().lastPrice(code) * 0.8);
        const TradeLine::Answer placed = line.order(kDemoUid, c.stockId, 1, price, 100);
        ASSERT_EQ(placed.code, 0);
        const auto holds = [&] {
            for (const peer::PeerHold &h : peer.account(kDemoUid).holds) {
                if (h.orderNo == placed.orderId)
                    return true;
            }
            return false;
        };

        kit::Clock::fix(c.lastWorking);
        EXPECT_EQ(rowOf(peer.todaysOrders(token), "orderNo", placed.orderId).value("status"), "1");
        EXPECT_TRUE(holds());
        expectBooksAgree(peer, token);

        kit::Clock::fix(c.ended);
        EXPECT_EQ(rowOf(peer.todaysOrders(token), "orderNo", placed.orderId).value("status"), "8")
            << "ended, and still of the trading day its market is in";
        EXPECT_FALSE(holds());
        EXPECT_EQ(peer.account(kDemoUid).orders.first().row.value("status"), "8");
        expectBooksAgree(peer, token);
    }
}

// A position opened by a fill of a waiting order, with nothing read until the next morning,
// starts that day as any other: it held its quantity at the close and has bought nothing yet.
TEST_F(PeerDays, APositionOpenedByALaterFillStartsTheNextDayAfresh)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 12, 0)));
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    const auto limits = peer.a().limitPrices(kPudong);
    ASSERT_TRUE(limits);
    const qint64 waiting = line.order(kDemoUid, kPudongId, 1, limits->second, 300).orderId;
    ASSERT_GT(waiting, 0);
    kit::Clock::fix(wallClock(12, 16, 14, 59, 50));
    peer.quotes.nextQuote(kPudong);
    ASSERT_TRUE(line.pushOf(waiting, 7)) << "filled in the last minutes";

    kit::Clock::fix(wallClock(12, 17, 9, 40));
    const QJsonObject bought = rowOf(peer.positions(peer.session(kDemoUid)), "stockId", kPudongId);
    EXPECT_EQ(bought.value("holdCount").toInteger(), 300);
    EXPECT_EQ(bought.value("beginCount").toInteger(), 300);
    EXPECT_EQ(bought.value("todaybuyvalue").toDouble(), 0);
    EXPECT_DOUBLE_EQ(bought.value("lastprice").toDouble(),
                     peer.snapshot(kPudong).value("QPreClosingPrice").toDouble());
}

// Each connection to the trading socket hears only of its own account's orders, and every
// session of the account hears of them: two accounts whose orders waited out the A-share lunch
// fill on the afternoon's first quote, and each connection gets the order's push and its fill
// of its own account's order (the demo account's second session too) and nothing of the other's.
TEST_F(PeerDays, PushesGoOnlyToTheConnectionsOfTheOrdersAccount)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 12, 0)));
    const auto limits = peer.a().limitPrices(kPudong);
    ASSERT_TRUE(limits);
    TradeLine demo(peer.trade);
    TradeLine demoElsewhere(peer.trade); // the same account logged in on another machine
    TradeLine other(peer.trade);
    ASSERT_TRUE(demo.logIn(peer, kDemoUid));
    ASSERT_TRUE(demoElsewhere.logIn(peer, kDemoUid));
    ASSERT_TRUE(other.logIn(peer, kOtherUid));
    const qint64 demoOrder = demo.order(kDemoUid, kPudongId, 1, limits->second, 100).orderId;
    const qint64 otherOrder = other.order(kOtherUid, kPudongId, 1, limits->second, 200).orderId;
    ASSERT_GT(demoOrder, 0);
    ASSERT_GT(otherOrder, 0);

    kit::Clock::fix(wallClock(12, 16, 13, 0, 5));
    peer.quotes.nextQuote(kPudong);
    const auto demoFill = demo.pushOf(demoOrder, 7);
    const auto otherFill = other.pushOf(otherOrder, 7);
    ASSERT_TRUE(demoFill && otherFill);
    EXPECT_EQ(otherFill->orderamount(), 200);
    ASSERT_TRUE(demo.settle());
    ASSERT_TRUE(demoElsewhere.settle());
    ASSERT_TRUE(other.settle());
    const struct
    {
        const char *name;
        TradeLine &line;
        qint64 uid;
    } lines[] = { { "demo", demo, kDemoUid },
                  { "demo's other session", demoElsewhere, kDemoUid },
                  { "other", other, kOtherUid } };
    for (const auto &l : lines) {
        SCOPED_TRACE(l.name);
        const QList<OmsTradeApi::OrderInfo> pushes = l.line.orderPushes();
        EXPECT_EQ(pushes.size(), 2) << "the order's own push and its fill";
        for (const OmsTradeApi::OrderInfo &info : pushes) {
            EXPECT_EQ(info.userid(), l.uid);
            EXPECT_EQ(info.orderno(), l.uid == kDemoUid ? demoOrder : otherOrder);
        }
    }
}

// The server tells each connection of an account when the account's books move by themselves,
// whether or not anything asks for them: at its market's close a day order that waited ends,
// pushed with the status the order list gives it (8, or 9 for one partly dealt) followed by the
// position and asset pushes, as what it held comes free; and when a new trading day begins the
// account is sent the settlement notice, upon which a terminal reads its books again. The other
// account's connection hears of none of it.
TEST_F(PeerDays, TheCloseAndTheNewDayArePushedToTheAccountsConnections)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 15, 50)));
    const QString token = peer.session(kDemoUid);
    TradeLine demo(peer.trade);
    TradeLine other(peer.trade);
    ASSERT_TRUE(demo.logIn(peer, kDemoUid));
    ASSERT_TRUE(other.logIn(peer, kOtherUid));
    const double tencent = peer.snapshot(kTencent).value("QLastPrice").toDouble();
    const qint64 waiting
        = demo.order(kDemoUid, kTencentId, 1, peer::onStep(1, tencent * 0.95), 100).orderId;
    ASSERT_GT(waiting, 0);
    // The seeded 建設銀行 buy, partly dealt and still working.
    const QJsonObject partly = [&] {
        for (const QJsonValue &v : peer.todaysOrders(token)) {
            const QJsonObject order = v.toObject();
            if (order.value("stockId").toInteger() == kBankId && stillWorking(order)
                && order.value("dealAmount").toInteger() > 0)
                return order;
        }
        return QJsonObject();
    }();
    ASSERT_FALSE(partly.isEmpty());
    ASSERT_TRUE(demo.settle());
    const qsizetype positionPushes = demo.count(OmsTradeApi::ST_MSG_POSITION);
    const qsizetype assetPushes = demo.count(OmsTradeApi::ST_MSG_ASSET);

    // Hong Kong's close, with no request from anyone.
    kit::Clock::fix(wallClock(12, 16, 16, 0, 30));
    const auto ended = demo.pushOf(waiting, 8);
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->userid(), kDemoUid);
    EXPECT_EQ(ended->stockid(), kTencentId);
    EXPECT_TRUE(demo.pushOf(partly.value("orderNo").toInteger(), 9));
    ASSERT_TRUE(demo.settle());
    EXPECT_GT(demo.count(OmsTradeApi::ST_MSG_POSITION), positionPushes);
    EXPECT_GT(demo.count(OmsTradeApi::ST_MSG_ASSET), assetPushes);
    EXPECT_EQ(rowOf(peer.todaysOrders(token), "orderNo", waiting).value("status"), "8");
    EXPECT_EQ(demo.count(OmsTradeApi::SYS_SETTLE_NOTIC), 0) << "the day has not turned yet";

    // Thursday's open: a new day for the account.
    kit::Clock::fix(wallClock(12, 17, 9, 30, 30));
    EXPECT_TRUE(demo.receives(OmsTradeApi::SYS_SETTLE_NOTIC));

    ASSERT_TRUE(other.settle());
    for (const OmsTradeApi::OrderInfo &info : other.orderPushes())
        EXPECT_EQ(info.userid(), kOtherUid);
    EXPECT_EQ(other.count(OmsTradeApi::SYS_SETTLE_NOTIC), 0)
        << "the other account was never asked for, so its books stand";
}

// The push after an accepted order gives the order the status the order list gives it: 7 for a
// buy that met the book and filled at once, 1 for one that waits.
TEST_F(PeerDays, TheOrderPushGivesTheListsStatus)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 0)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    const auto limits = peer.a().limitPrices(kPudong);
    ASSERT_TRUE(limits);
    const struct
    {
        const char *name;
        double price;
        int status;
    } cases[] = {
        { "fills at once", limits->second, 7 },
        { "waits", limits->first, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TradeLine::Answer answer = line.order(kDemoUid, kPudongId, 1, c.price, 100);
        ASSERT_EQ(answer.code, 0);
        const auto pushed = line.pushOf(answer.orderId);
        ASSERT_TRUE(pushed);
        EXPECT_EQ(pushed->orderstatus(), c.status);
        EXPECT_EQ(rowOf(peer.todaysOrders(token), "orderNo", answer.orderId).value("status"),
                  QString::number(c.status));
    }
}

// The push after an accepted cancel gives the order the status the order list then gives it: 8
// for an order with nothing dealt, 9 for the partly dealt one whose cancel was pending.
TEST_F(PeerDays, TheCancelPushGivesTheListsStatus)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 0)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    TradeLine elsewhere(peer.trade); // the account's other session hears of the cancel too
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    ASSERT_TRUE(elsewhere.logIn(peer, kDemoUid));
    const struct
    {
        const char *name;
        const char *seededStatus;
        int status;
    } cases[] = {
        { "已报, nothing dealt", "1", 8 },
        { "部成待撤, 1,500 of 4,000 dealt", "6", 9 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 orderNo
            = rowWithStatus(peer.todaysOrders(token), c.seededStatus).value("orderNo").toInteger();
        ASSERT_GT(orderNo, 0);
        ASSERT_EQ(line.cancel(kDemoUid, orderNo).code, 0);
        for (TradeLine *session : { &line, &elsewhere }) {
            const auto pushed = session->pushOf(orderNo);
            ASSERT_TRUE(pushed);
            EXPECT_EQ(pushed->orderstatus(), c.status);
        }
        EXPECT_EQ(rowOf(peer.todaysOrders(token), "orderNo", orderNo).value("status"),
                  QString::number(c.status));
    }
}

// An order that has ended cannot be cancelled: a cancel of one dealt, refused, partly cancelled
// or ended at its market's close is refused with the reason, nothing is pushed, and the order
// list and the money stay as they were.
TEST_F(PeerDays, ACancelOfAnEndedOrderIsRefusedAndChangesNothing)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 15, 50)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    const double tencent = peer.snapshot(kTencent).value("QLastPrice").toDouble();
    const qint64 waiting
        = line.order(kDemoUid, kTencentId, 1, peer::onStep(1, tencent * 0.95), 100).orderId;
    ASSERT_GT(waiting, 0);
    kit::Clock::fix(wallClock(12, 16, 16, 0, 30));
    ASSERT_TRUE(line.pushOf(waiting, 8));

    const QJsonArray today = peer.todaysOrders(token);
    const auto seeded = [&today](const char *status) {
        return rowWithStatus(today, status).value("orderNo").toInteger();
    };
    const struct
    {
        const char *name;
        qint64 orderNo;
    } cases[] = {
        { "已成", seeded("7") },
        { "废单", seeded("5") },
        { "部撤", seeded("9") },
        { "已撤 at the close", waiting },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.orderNo, 0);
        const QJsonObject row = rowOf(peer.todaysOrders(token), "orderNo", c.orderNo);
        const QJsonObject hkd = peer.hkdRecord(token);
        ASSERT_TRUE(line.settle());
        const quint8 pushes[] = { OmsTradeApi::ST_MSG_STATE, OmsTradeApi::ST_MSG_ORDER,
                                  OmsTradeApi::ST_MSG_POSITION, OmsTradeApi::ST_MSG_ASSET };
        QList<qsizetype> before;
        for (const quint8 type : pushes)
            before.append(line.count(type));

        const TradeLine::Answer answer = line.cancel(kDemoUid, c.orderNo);
        EXPECT_NE(answer.code, 0);
        EXPECT_EQ(answer.message, QStringLiteral("委托已结束，无法撤单"));
        ASSERT_TRUE(line.settle());
        for (qsizetype i = 0; i < qsizetype(std::size(pushes)); ++i)
            EXPECT_EQ(line.count(pushes[i]), before.at(i)) << "push type " << int(pushes[i]);
        EXPECT_EQ(rowOf(peer.todaysOrders(token), "orderNo", c.orderNo), row);
        EXPECT_EQ(peer.hkdRecord(token), hkd);
    }
}

// As a broker's gateway, the trading socket books orders and cancels only for the account the
// connection logged in as: an order or a cancel that names another account, or none, a cancel
// that names its account only as the unit, or one that comes on a connection not logged in, is
// refused and changes nothing; nor may a connection cancel another account's order under its own
// account. Its own cancel goes through.
TEST_F(PeerDays, NoConnectionPlacesOrCancelsAnotherAccountsOrder)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 0)));
    const auto limits = peer.a().limitPrices(kPudong);
    ASSERT_TRUE(limits);
    TradeLine demo(peer.trade);
    TradeLine other(peer.trade);
    TradeLine stranger(peer.trade); // connected, never logged in
    ASSERT_TRUE(demo.logIn(peer, kDemoUid));
    ASSERT_TRUE(other.logIn(peer, kOtherUid));
    const qint64 demoOrder = demo.order(kDemoUid, kPudongId, 1, limits->first, 100).orderId;
    const qint64 otherOrder = other.order(kOtherUid, kPudongId, 1, limits->first, 100).orderId;
    ASSERT_GT(demoOrder, 0);
    ASSERT_GT(otherOrder, 0);
    const auto statusOf = [&](qint64 uid, qint64 orderNo) {
        for (const peer::PeerOrder &o : peer.account(uid).orders) {
            if (o.row.value("orderNo").toInteger() == orderNo)
                return o.row.value("status").toString();
        }
        return QString();
    };
    const qsizetype demoOrders = peer.account(kDemoUid).orders.size();
    const qsizetype otherOrders = peer.account(kOtherUid).orders.size();

    const QString foreign = TradeServer::foreignAccountMessage();
    const struct
    {
        const char *name;
        TradeLine &line;
        bool cancel;
        qint64 userId, unitId, orderId;
        QString message;
    } cases[] = {
        { "an order for the other account", demo, false, kOtherUid, 0, 0, foreign },
        { "an order whose unit is the other account", demo, false, kDemoUid, kOtherUid, 0,
          foreign },
        { "an order for no account", demo, false, 0, 0, 0, foreign },
        { "an order before the login", stranger, false, kDemoUid, 0, 0, foreign },
        { "a cancel for the other account", demo, true, kOtherUid, 0, otherOrder, foreign },
        { "a cancel naming its own account as the unit only", demo, true, 0, kDemoUid, demoOrder,
          foreign },
        { "a cancel of the other's order under its own account", demo, true, kDemoUid, 0,
          otherOrder, QStringLiteral("委托不存在") },
        { "a cancel before the login", stranger, true, kDemoUid, 0, demoOrder, foreign },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TradeLine::Answer answer = c.cancel
            ? c.line.cancel(c.userId, c.orderId, c.unitId)
            : c.line.order(c.userId, kPudongId, 1, limits->first, 100, c.unitId);
        EXPECT_EQ(answer.code, TradeServer::kForeignAccountCode);
        EXPECT_EQ(answer.message, c.message);
        EXPECT_EQ(peer.account(kDemoUid).orders.size(), demoOrders);
        EXPECT_EQ(peer.account(kOtherUid).orders.size(), otherOrders);
        EXPECT_EQ(statusOf(kDemoUid, demoOrder), "1");
        EXPECT_EQ(statusOf(kOtherUid, otherOrder), "1");
    }
    ASSERT_TRUE(demo.settle());
    ASSERT_TRUE(other.settle());
    EXPECT_EQ(demo.orderPushes().size(), 1) << "only the push of its own order";
    EXPECT_EQ(other.orderPushes().size(), 1) << "only the push of its own order";

    EXPECT_EQ(other.cancel(kOtherUid, otherOrder).code, 0);
    EXPECT_EQ(statusOf(kOtherUid, otherOrder), "8");
    EXPECT_EQ(statusOf(kDemoUid, demoOrder), "1");
}

// A seeded day order works only while the session of its day still runs when the account is
// first used; otherwise its market's close ended it (已撤, or 部撤 when part of it dealt) and it
// holds nothing, so 可用本金 and 可卖股数 are as without it: on Saturday none of Friday's orders
// works, on Tuesday morning the US order of the night's session has ended while Hong Kong's and
// the A-shares' work, and in Tuesday's US session only the US order works.
TEST_F(PeerDays, ASeededDayOrderWorksOnlyWhileTheSessionOfItsDayRuns)
{
    const qint64 base = kDemoUid * 1000;
    const struct
    {
        const char *firstUse;
        QDateTime moment;
        bool hkRuns, usRuns, aRuns;
    } uses[] = {
        { "Saturday morning", wallClock(12, 19, 10, 40), false, false, false },
        { "Tuesday in Hong Kong's session", wallClock(12, 15, 10, 40), true, false, true },
        { "Tuesday night in the US session", wallClock(12, 15, 23, 0), false, true, false },
    };
    // The seeded orders that may still work, with the status each works in.
    const struct
    {
        qint64 orderNo;
        int market; // 1 Hong Kong, 2 US, 3 A-shares
        const char *working;
        bool partly;
    } orders[] = {
        { base + 1, 1, "1", false }, // 騰訊控股 已报
        { base + 2, 1, "3", true }, // 建設銀行 部成
        { base + 10, 1, "6", true }, // 建設銀行 部成待撤
        { base + 7, 2, "2", false }, // 苹果 正报
        { base + 8, 3, "4", false }, // 贵州茅台 待撤
    };
    for (const auto &use : uses) {
        SCOPED_TRACE(use.firstUse);
        DayPeer peer;
        ASSERT_TRUE(peer.start(use.moment));
        const QString token = peer.session(kDemoUid);
        const QJsonArray listed = peer.todaysOrders(token);
        QSet<qint64> working;
        for (const auto &o : orders) {
            SCOPED_TRACE(o.orderNo);
            const bool runs = o.market == 1 ? use.hkRuns : (o.market == 2 ? use.usRuns : use.aRuns);
            const QJsonObject row = rowOf(listed, "orderNo", o.orderNo);
            ASSERT_FALSE(row.isEmpty());
            EXPECT_EQ(row.value("status").toString(),
                      QLatin1String(runs ? o.working : (o.partly ? "9" : "8")));
            if (runs)
                working.insert(o.orderNo);
        }
        // The margin and the quantities held are those of the working orders only.
        QSet<qint64> workingListed;
        for (const QJsonObject &order : expectBooksAgree(peer, token))
            workingListed.insert(order.value("orderNo").toInteger());
        for (const peer::PeerHold &hold : peer.account(kDemoUid).holds)
            EXPECT_TRUE(workingListed.contains(hold.orderNo)) << hold.orderNo;
        for (const auto &o : orders)
            EXPECT_EQ(workingListed.contains(o.orderNo), working.contains(o.orderNo)) << o.orderNo;
        if (!use.hkRuns && !use.usRuns && !use.aRuns) {
            EXPECT_TRUE(peer.account(kDemoUid).holds.isEmpty());
            EXPECT_NEAR(peer.hkd(token, "wtbzj"), 0, 1e-6);
        }
    }
}

// The moment a list row's time names: a stamp, or a date at its start.
QDateTime listedAt(const QString &text)
{
    if (text.size() == 10)
        return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).startOfDay();
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Every list the peer serves runs newest first by its rows' time, the seeded rows and those
// booked since alike: after an order placed and dealt now and a withdrawal, each at the top of
// its lists.
TEST_F(PeerDays, EveryListRunsNewestFirst)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 15, 10, 40)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));

    kit::Clock::fix(wallClock(12, 15, 10, 46, 11));
    peer.quotes.nextQuote(kTencent);
    const auto book = peer.a().bestBidAsk(kTencent);
    ASSERT_TRUE(book);
    const TradeLine::Answer bought = line.order(kDemoUid, kTencentId, 1, book->second, 100);
    ASSERT_EQ(bought.code, 0);
    kit::Clock::fix(wallClock(12, 15, 10, 47, 30));
    const QJsonObject withdrawn
        = testsupport::peerPost(peer.http, "FinanceAppAPI/charge/withdrawal",
                                { { "token", token },
                                  { "accountNo", peer.account(kDemoUid).accountNo },
                                  { "money", "1000.00" },
                                  { "bankId", kDemoUid * 100 + 1 },
                                  { "currency", "HKD" } });
    ASSERT_EQ(withdrawn.value("code").toString(), "0")
        << withdrawn.value("msg").toString().toStdString();

    const QString from = QStringLiteral("2025-12-15");
    const QString to = QStringLiteral("2026-12-15");
    const auto flows = [&](int type) {
        return QJsonObject { { "startDate", from }, { "endDate", to }, { "type", type } };
    };
    const struct
    {
        const char *list;
        QByteArray path;
        QJsonObject body;
        QStringList timeKeys;
        qsizetype atLeast; // rows the list holds
    } lists[] = {
        { "today's orders",
          "FinanceAppAPI/stock/queryStockOrder",
          { { "cancel", 1 }, { "type", 1 } },
          { "orderDate" },
          10 },
        { "the order records",
          "FinanceAppAPI/stock/queryStockOrder",
          { { "cancel", 1 }, { "type", 2 }, { "startDate", from }, { "endDate", to } },
          { "orderDate" },
          12 },
        { "today's deals", "FinanceAppAPI/stock/queryStockDeal", {}, { "tradeTime" }, 5 },
        { "the deal records",
          "FinanceAppAPI/stock/queryStockDeal",
          { { "startDate", from }, { "endDate", to } },
          { "tradeTime" },
          6 },
        { "the deal totals",
          "FinanceAppAPI/trade/getTradeTotal",
          { { "userid", QString::number(kDemoUid) }, { "startTime", from }, { "endTime", to } },
          { "date" },
          2 },
        { "the algorithmic orders", "FinanceAppAPI/algo/algoQuery", {}, { "createTime" }, 2 },
        { "the deposits", "FinanceAppAPI/charge/queryUserCashFlow", flows(3), { "createDate" }, 1 },
        { "the withdrawals",
          "FinanceAppAPI/charge/queryUserCashFlow",
          flows(4),
          { "createDate" },
          2 },
        { "the interest", "FinanceAppAPI/charge/queryUserCashFlow", flows(9), { "createDate" }, 1 },
        { "the option settlements",
          "FinanceAppAPI/charge/queryUserCashFlow",
          flows(25),
          { "createDate" },
          0 },
        { "the option fees",
          "FinanceAppAPI/charge/queryUserCashFlow",
          flows(26),
          { "createDate" },
          0 },
        { "the fees",
          "FinanceAppAPI/trade/queryTradeSxf",
          { { "startDate", from }, { "endDate", to } },
          { "createDate" },
          6 },
        { "the profits",
          "FinanceAppAPI/trade/queryTradeYk",
          { { "startDate", from }, { "endDate", to } },
          { "createDate" },
          2 },
        { "the transfers",
          "FinanceAppAPI/charge/queryUserTransfer",
          flows(27),
          { "createDate" },
          0 },
        { "the exchanges",
          "FinanceAppAPI/charge/queryUserTransfer",
          flows(28),
          { "createDate" },
          0 },
        { "the equity flows",
          "FinanceAppAPI/charge/queryCashFlowEquity",
          { { "dateStart", from }, { "dateEnd", to } },
          { "createDate" },
          0 },
        { "the deposit entries",
          "FinanceAppAPI/charge/queryExchangeCharge",
          {},
          { "chargeDate" },
          2 },
        { "the statements",
          "FinanceAppAPI/trade/querysettlement",
          { { "startDate", from }, { "endDate", to } },
          { "date", "listedOn" },
          2 },
        { "the option contracts",
          "FinanceAppAPI/trade/getUsersOption",
          { { "status", "" }, { "contractno", "" }, { "codeOrName", "" }, { "userid", kDemoUid } },
          { "tradeDate" },
          2 },
        { "the ended option contracts",
          "FinanceAppAPI/trade/getEndUsersOption",
          { { "status", 5 },
            { "startDate", from },
            { "endDate", to },
            { "name", "" },
            { "codeOrName", "" } },
          { "tradeDate" },
          1 },
        { "the financing contracts",
          "FinanceAppAPI/userApplyRecord/queryRecord",
          {},
          { "applyDate" },
          2 },
        { "the notices",
          "FinanceAppAPI/sysnotice/query",
          { { "start", 0 }, { "size", 500 }, { "state", 0 } },
          { "createtime" },
          5 },
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.list);
        const QJsonArray rows = peer.post(l.path, l.body, token).toArray();
        EXPECT_GE(rows.size(), l.atLeast);
        QDateTime before;
        for (const QJsonValue &v : rows) {
            QString text;
            for (const QString &key : l.timeKeys) {
                if (v.toObject().value(key).isString()) {
                    text = v.toObject().value(key).toString();
                    break;
                }
            }
            const QDateTime at = listedAt(text);
            ASSERT_TRUE(at.isValid()) << text.toStdString();
            if (before.isValid()) {
                EXPECT_LE(at, before) << text.toStdString();
            }
            before = at;
        }
    }
    // The live rows are the newest of their lists.
    const QJsonArray orders = peer.todaysOrders(token);
    ASSERT_FALSE(orders.isEmpty());
    EXPECT_EQ(orders.at(0).toObject().value("orderNo").toInteger(), bought.orderId);
    const QJsonArray deals = peer.todaysDeals(token);
    ASSERT_FALSE(deals.isEmpty());
    EXPECT_EQ(deals.at(0).toObject().value("dealNo").toInteger(), bought.orderId);
    const QJsonArray withdrawals
        = peer.post("FinanceAppAPI/charge/queryUserCashFlow", flows(4), token).toArray();
    ASSERT_FALSE(withdrawals.isEmpty());
    EXPECT_EQ(withdrawals.at(0).toObject().value("createDate").toString(), "2026-12-15 10:47:30");
}

// The broker takes a price only on its market's steps: Hong Kong's spread table, a cent for
// A-shares and for US shares, a hundredth of a cent below one dollar. An order over the trading
// socket off its steps is refused with the reason the terminal shows and books nothing: no
// order, no hold, the HKD record as it was. One on its steps is taken and stands. An
// algorithmic order's price and trigger price are held to the same steps.
TEST_F(PeerDays, APriceOffItsMarketsStepsIsRefusedWithItsReason)
{
    constexpr qint64 kAppleId = 20001; // AAPL, its session shut at Hong Kong's morning
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 0)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    // Buys under the market, which wait.
    const double tencent
        = peer::onStep(1, peer.snapshot(kTencent).value("QLastPrice").toDouble() * 0.98);
    ASSERT_DOUBLE_EQ(peer::priceStep(1, tencent), 0.2) << tencent;
    const double bank = peer::onStep(1, peer.snapshot(kBank).value("QLastPrice").toDouble() * 0.98);
    ASSERT_DOUBLE_EQ(peer::priceStep(1, bank), 0.01) << bank;
    const auto limits = peer.a().limitPrices(kPudong);
    ASSERT_TRUE(limits);
    const QString offTwoTenths = QStringLiteral("委托价格不符合最小变动价位（0.2）");
    const QString offACent = QStringLiteral("委托价格不符合最小变动价位（0.01）");
    const struct
    {
        const char *name;
        qint64 stockId;
        double price;
        int qty;
        QString refusal; // empty: taken
    } orders[] = {
        { "00700 at three decimals", kTencentId, tencent + 0.123, 100, offTwoTenths },
        { "00700 between two steps of 0.2", kTencentId, tencent + 0.1, 100, offTwoTenths },
        { "00939 at half a cent", kBankId, bank + 0.005, 1000, offACent },
        { "AAPL at three decimals", kAppleId, 200.123, 1, offACent },
        { "AAPL under a dollar at five decimals", kAppleId, 0.12345, 1,
          QStringLiteral("委托价格不符合最小变动价位（0.0001）") },
        { "600000 at half a cent", kPudongId, limits->first + 0.005, 100, offACent },
        { "00700 on its step", kTencentId, tencent + 0.2, 100, {} },
        { "00939 on its step", kBankId, bank, 1000, {} },
        { "AAPL on a cent", kAppleId, 200.12, 1, {} },
        { "AAPL under a dollar on its step", kAppleId, 0.1234, 1, {} },
        { "600000 on a cent", kPudongId, limits->first, 100, {} },
    };
    for (const auto &o : orders) {
        SCOPED_TRACE(o.name);
        const QJsonArray ordersBefore = peer.todaysOrders(token);
        const qsizetype holds = peer.account(kDemoUid).holds.size();
        const QJsonObject hkd = peer.hkdRecord(token);
        const TradeLine::Answer answer = line.order(kDemoUid, o.stockId, 1, o.price, o.qty);
        if (o.refusal.isEmpty()) {
            ASSERT_EQ(answer.code, 0) << answer.message.toStdString();
            const QJsonObject row = rowOf(peer.todaysOrders(token), "orderNo", answer.orderId);
            EXPECT_EQ(row.value("status").toString(), "1") << "it stands";
            EXPECT_DOUBLE_EQ(row.value("orderPrice").toDouble(), o.price);
            EXPECT_EQ(peer.account(kDemoUid).holds.size(), holds + 1);
            continue;
        }
        EXPECT_EQ(answer.code, 1);
        EXPECT_EQ(answer.message, o.refusal);
        EXPECT_EQ(peer.todaysOrders(token), ordersBefore);
        EXPECT_EQ(peer.account(kDemoUid).holds.size(), holds);
        EXPECT_EQ(peer.hkdRecord(token), hkd);
    }

    const auto algo = [&](int algoType, const QString &price, const QString &triggerPrice) {
        QJsonObject body { { "token", token },        { "algoType", algoType },
                           { "name", "10001" },       { "startTime", "10:30:00" },
                           { "endTime", "15:30:00" }, { "priceType", 1 },
                           { "price", price },        { "num", "500" },
                           { "tradeType", 1 } };
        if (algoType == 3) {
            body.insert("trigger", ">=");
            body.insert("triggerPrice", triggerPrice);
        }
        return testsupport::peerPost(peer.http, "FinanceAppAPI/algo/algoTrade", body);
    };
    const QString onStep = QString::number(tencent, 'f', 3);
    const QString offStep = QString::number(tencent + 0.1, 'f', 3);
    const struct
    {
        const char *name;
        int algoType;
        QString price, triggerPrice, refusal;
    } algos[] = {
        { "a TWAP off its step", 1, offStep, {}, offTwoTenths },
        { "a Trigger whose trigger is off its step", 3, onStep, offStep,
          QStringLiteral("触发价格不符合最小变动价位（0.2）") },
        { "a Trigger on its steps", 3, onStep, onStep, {} },
    };
    for (const auto &a : algos) {
        SCOPED_TRACE(a.name);
        const qsizetype filed = peer.account(kDemoUid).algoOrders.size();
        const qsizetype orders = peer.account(kDemoUid).orders.size();
        const QJsonObject reply = algo(a.algoType, a.price, a.triggerPrice);
        if (a.refusal.isEmpty()) {
            EXPECT_EQ(reply.value("code").toString(), "0");
            EXPECT_EQ(peer.account(kDemoUid).algoOrders.size(), filed + 1);
            continue;
        }
        EXPECT_EQ(reply.value("code").toString(), "1");
        EXPECT_EQ(reply.value("msg").toString(), a.refusal);
        EXPECT_EQ(peer.account(kDemoUid).algoOrders.size(), filed);
        EXPECT_EQ(peer.account(kDemoUid).orders.size(), orders);
    }
}

// Every change of an account's records is pushed to its trading sessions as a change of its
// assets, as a fill is, so a terminal reads them again: a withdrawal or an exchange filed, a
// request reviewed (done or refused), an early termination confirmed, a transfer between an
// institution's accounts. Another account's session hears of none of it.
TEST_F(PeerDays, EveryChangeOfAnAccountsRecordsIsPushedAsAnAssetChange)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 0)));
    const QString token = peer.session(kDemoUid);
    const peer::DemoUser *organ = peer.a().userByEmail(peer::FundsModes::organEmail);
    ASSERT_TRUE(organ);
    const qint64 organUid = organ->id;
    const QString organToken = peer.session(organUid);
    TradeLine demo(peer.trade);
    TradeLine organLine(peer.trade);
    TradeLine other(peer.trade);
    ASSERT_TRUE(demo.logIn(peer, kDemoUid));
    ASSERT_TRUE(organLine.logIn(peer, organUid));
    ASSERT_TRUE(other.logIn(peer, kOtherUid));
    const QString accountNo = peer.account(kDemoUid).accountNo;
    const qint64 contractId = peer::StateB::effectFinanceId(kDemoUid);
    const QList<peer::PeerOrganAccount> organAccounts
        = peer.http.state<peer::StateB>().account(organUid, true).organAccounts;
    ASSERT_EQ(organAccounts.size(), 2);

    const auto ask = [&peer](const QString &as, const QByteArray &path, QJsonObject body) {
        body.insert("token", as);
        return testsupport::peerPost(peer.http, path, body).value("code").toString();
    };
    const auto review = [&peer](const char *status) {
        const QString orderNo = peer.account(kDemoUid).pendingMoney.last().orderNo;
        return testsupport::peerPost(peer.http, "PeerControl/fundsReview",
                                     { { "email", "demo@quorvex.test" },
                                       { "orderNo", orderNo },
                                       { "status", status } })
            .value("code")
            .toString();
    };
    const struct
    {
        const char *name;
        TradeLine &line;
        std::function<QString()> change;
    } changes[] = {
        { "a withdrawal filed", demo,
          [&] {
              return ask(token, "FinanceAppAPI/charge/withdrawal",
                         { { "accountNo", accountNo },
                           { "money", "10000" },
                           { "bankId", kDemoUid * 100 + 1 },
                           { "currency", "HKD" } });
          } },
        { "the withdrawal done", demo, [&] { return review("done"); } },
        { "an exchange filed", demo,
          [&] {
              return ask(token, "FinanceAppAPI/charge/exchangeCurrency",
                         { { "currency", "CNH" }, { "amount", "5000" }, { "remark", "" } });
          } },
        { "the exchange refused", demo, [&] { return review("refused"); } },
        { "an early termination confirmed", demo,
          [&] {
              const QString applied
                  = ask(token, "FinanceAppAPI/userApplyRecord/stopLevelRecord", {});
              if (applied != QLatin1String("0"))
                  return applied;
              return ask(token, "FinanceAppAPI/userApplyRecord/confirmSignLevelRecord",
                         { { "applyId", contractId }, { "defaultDraw", 2 } });
          } },
        { "a transfer between an institution's accounts", organLine,
          [&] {
              return ask(organToken, "FinanceAppAPI/organ/innerTransefer",
                         { { "sourceid", QString::number(organAccounts.at(0).id) },
                           { "targetid", QString::number(organAccounts.at(1).id) },
                           { "money", 1000 },
                           { "mark", "" },
                           { "currency", "HKD" } });
          } },
    };
    ASSERT_TRUE(other.settle());
    const qsizetype othersPushes = other.count(OmsTradeApi::ST_MSG_ASSET);
    for (const auto &c : changes) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.line.settle());
        const qsizetype pushes = c.line.count(OmsTradeApi::ST_MSG_ASSET);
        ASSERT_EQ(c.change(), "0");
        ASSERT_TRUE(c.line.settle());
        EXPECT_GT(c.line.count(OmsTradeApi::ST_MSG_ASSET), pushes);
    }
    ASSERT_TRUE(other.settle());
    EXPECT_EQ(other.count(OmsTradeApi::ST_MSG_ASSET), othersPushes);
}

// A termination confirmed on Saturday settles when Monday's trading day begins, on the peer's own
// keeping of a logged-in account (nobody asks over HTTP): its sessions hear of the changed assets
// then, and its rows are dated at Hong Kong's open.
TEST_F(PeerDays, ATerminationConfirmedOnAShutDayIsPushedWhenItSettles)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 19, 11, 0)));
    const QString token = peer.session(kDemoUid);
    TradeLine demo(peer.trade);
    ASSERT_TRUE(demo.logIn(peer, kDemoUid));
    const qint64 contractId = peer::StateB::effectFinanceId(kDemoUid);
    const auto contract = [&] {
        const QJsonArray rows = peer.post("FinanceAppAPI/userApplyRecord/queryRecord",
                                          { { "id", contractId } }, token)
                                    .toArray();
        return rows.isEmpty() ? QJsonObject() : rows.at(0).toObject();
    };
    for (const QByteArray &path :
         { QByteArray("FinanceAppAPI/userApplyRecord/stopLevelRecord"),
           QByteArray("FinanceAppAPI/userApplyRecord/confirmSignLevelRecord") }) {
        QJsonObject body { { "applyId", contractId }, { "defaultDraw", 2 }, { "token", token } };
        ASSERT_EQ(testsupport::peerPost(peer.http, path, body).value("code").toString(), "0");
    }
    ASSERT_EQ(contract().value("statusVal").toString(), "stopCheck");
    ASSERT_TRUE(demo.settle());
    const qsizetype pushes = demo.count(OmsTradeApi::ST_MSG_ASSET);

    kit::Clock::fix(wallClock(12, 21, 9, 45));
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return demo.settle() && demo.count(OmsTradeApi::ST_MSG_ASSET) > pushes; }));
    const QJsonObject stopped = contract();
    EXPECT_EQ(stopped.value("statusVal").toString(), "stop");
    EXPECT_EQ(stopped.value("stopCheckDate").toString(), "2026-12-21");
    const QJsonArray interest
        = peer.post("FinanceAppAPI/charge/queryUserCashFlow",
                    { { "startDate", "2026-12-19" }, { "endDate", "2026-12-21" }, { "type", 9 } },
                    token)
              .toArray();
    QStringList dated;
    for (const QJsonValue &v : interest)
        dated << v.toObject().value("mark").toString() + " "
                + v.toObject().value("createDate").toString();
    EXPECT_EQ(
        dated,
        QStringList({ "融资提前终止罚息 2026-12-21 09:30:00", "融资利息 2026-12-21 09:30:00" }));
}

// --- algorithmic orders ------------------------------------------------------------------------

// An algorithmic order of the account posted as the docked form posts it; its id (0: refused).
qint64 postAlgo(DayPeer &peer, const QString &token, QJsonObject body)
{
    body.insert("token", token);
    const QJsonObject reply
        = testsupport::peerPost(peer.http, "FinanceAppAPI/algo/algoTrade", body);
    return reply.value("code").toString() == QLatin1String("0")
        ? reply.value("data").toObject().value("id").toInteger()
        : 0;
}

QJsonObject algoParent(DayPeer &peer, const QString &token, qint64 id)
{
    return rowOf(peer.post("FinanceAppAPI/algo/algoQuery", {}, token).toArray(), "id", id);
}

// The child orders of the parent `uid` in December 2026, newest first.
QJsonArray algoChildren(DayPeer &peer, const QString &token, qint64 uid)
{
    return peer
        .post("FinanceAppAPI/stock/queryStockOrder",
              { { "cancel", 1 },
                { "type", 2 },
                { "startDate", "2026-12-01" },
                { "endDate", "2026-12-31" },
                { "algoId", uid } },
              token)
        .toArray();
}

qint64 filedBy(const QJsonArray &children)
{
    qint64 filed = 0;
    for (const QJsonValue &v : children)
        filed += v.toObject().value("orderAmount").toInteger();
    return filed;
}

// A Trigger waits until its condition holds on the market's traded price inside its window: it
// then files its whole quantity once, as a limit order booked like any other (one that meets the
// book deals at once and finishes its parent); one whose condition never held ends at its end
// with nothing placed or dealt, and the filed child that still works is cancelled then and frees
// its hold. Each move is pushed to the account's connection.
TEST_F(PeerDays, ATriggerFilesItsOrderOnlyOnceItsConditionHoldsAndEndsUntriggeredAtItsEnd)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    const QJsonObject quote = peer.snapshot(kTencent);
    const double last = quote.value("QLastPrice").toDouble();
    const double ask = quote.value("QAskPrice").toArray().at(0).toDouble();
    ASSERT_GT(last, 0);
    const double waits = peer::onStep(1, last * 0.95); // a buy limit under the book
    const double meets = peer::onStep(1, ask * 1.02); // one over it
    const struct
    {
        const char *trigger;
        double triggerPrice;
        double limit;
        bool fires;
    } cases[] = {
        { ">", last, waits, false },
        { ">=", last, waits, true },
        { "<", last, meets, false },
        { "<=", last, meets, true },
        { ">", peer::onStep(1, last * 1.06), meets, false },
        { "<", peer::onStep(1, last * 0.94), waits, false },
    };
    struct Posted
    {
        qint64 id;
        bool fires;
        bool fills;
    };
    QList<Posted> posted;
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(QLatin1String(c.trigger))
                         .arg(c.triggerPrice)
                         .toStdString());
        const qint64 id = postAlgo(peer, token,
                                   { { "algoType", 3 },
                                     { "name", QString::number(kTencentId) },
                                     { "startTime", "2026-12-16 10:30" },
                                     { "endTime", "2026-12-16 11:00" },
                                     { "priceType", 1 },
                                     { "price", QString::number(c.limit, 'f', 2) },
                                     { "num", "100" },
                                     { "tradeType", 1 },
                                     { "trigger", c.trigger },
                                     { "triggerPrice", QString::number(c.triggerPrice, 'f', 2) } });
        ASSERT_GT(id, 0);
        posted.append({ id, c.fires, c.limit == meets });
    }
    // Asked again and again at the same price: each fires once at most.
    for (int again = 0; again < 3; ++again) {
        for (const Posted &p : posted) {
            const QJsonObject parent = algoParent(peer, token, p.id);
            const qint64 uid = parent.value("uid").toInteger();
            SCOPED_TRACE(parent.value("trigger_condition").toString().toStdString());
            const QJsonArray children = algoChildren(peer, token, uid);
            if (!p.fires) {
                EXPECT_EQ(parent.value("status").toString(), "2");
                EXPECT_EQ(parent.value("statusName").toString(), "等待触发");
                EXPECT_TRUE(children.isEmpty());
                EXPECT_EQ(parent.value("weiTuoRate").toString(), "0%");
                continue;
            }
            ASSERT_EQ(children.size(), 1);
            const QJsonObject child = children.at(0).toObject();
            EXPECT_EQ(child.value("orderAmount").toInteger(), 100);
            EXPECT_DOUBLE_EQ(child.value("orderPrice").toDouble(),
                             parent.value("price").toString().toDouble());
            EXPECT_EQ(child.value("status").toString(), p.fills ? "7" : "1");
            EXPECT_EQ(parent.value("status").toString(), p.fills ? "3" : "1");
            EXPECT_EQ(parent.value("weiTuoRate").toString(), "100%");
            EXPECT_EQ(parent.value("cengJiaoRate").toString(), p.fills ? "100%" : "0%");
            // Pushed as any order: filed (1) or filled at once (7).
            EXPECT_TRUE(line.pushOf(child.value("orderNo").toInteger(), p.fills ? 7 : 1));
        }
    }
    expectBooksAgree(peer, token);

    // Past its end: what still waits ends with nothing dealt; the working child is cancelled.
    kit::Clock::fix(wallClock(12, 16, 11, 0, 30));
    for (const Posted &p : posted) {
        const QJsonObject parent = algoParent(peer, token, p.id);
        SCOPED_TRACE(parent.value("trigger_condition").toString().toStdString());
        const QJsonArray children = algoChildren(peer, token, parent.value("uid").toInteger());
        EXPECT_EQ(parent.value("status").toString(), p.fires && p.fills ? "3" : "5");
        EXPECT_EQ(children.size(), p.fires ? 1 : 0);
        EXPECT_EQ(parent.value("cengJiaoRate").toString(), p.fires && p.fills ? "100%" : "0%");
        if (p.fires && !p.fills) {
            const qint64 orderNo = children.at(0).toObject().value("orderNo").toInteger();
            EXPECT_EQ(children.at(0).toObject().value("status").toString(), "8");
            EXPECT_TRUE(line.pushOf(orderNo, 8));
        }
    }
    expectBooksAgree(peer, token);
}

// An algorithmic sale, as any sale, gives its children no more than the position may still sell:
// a Trigger to sell far more than is held files the available quantity and no more, and the
// position's available count stays at 0, never below.
TEST_F(PeerDays, AnAlgorithmicSaleSlicesNoMoreThanThePositionMayStillSell)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
    const QString token = peer.session(kDemoUid);
    const qint64 available
        = rowOf(peer.positions(token), "stockId", kTencentId).value("availableCount").toInteger();
    ASSERT_GT(available, 0);
    const double last = peer.snapshot(kTencent).value("QLastPrice").toDouble();
    const qint64 id = postAlgo(peer, token,
                               { { "algoType", 3 },
                                 { "name", QString::number(kTencentId) },
                                 { "startTime", "2026-12-16 10:30" },
                                 { "endTime", "2026-12-16 11:00" },
                                 { "priceType", 1 },
                                 { "price", QString::number(peer::onStep(1, last * 1.06), 'f', 2) },
                                 { "num", QString::number(available * 100) },
                                 { "tradeType", 2 },
                                 { "trigger", ">" },
                                 { "triggerPrice", "0.01" } });
    ASSERT_GT(id, 0);
    const QJsonObject parent = algoParent(peer, token, id);
    const QJsonArray children = algoChildren(peer, token, parent.value("uid").toInteger());
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(children.at(0).toObject().value("orderAmount").toInteger(), available);
    EXPECT_EQ(
        rowOf(peer.positions(token), "stockId", kTencentId).value("availableCount").toInteger(), 0);
    expectBooksAgree(peer, token);
}

// A TWAP posted before its start files nothing until then; from its start it files whole-lot
// slices at its interval while its market trades (none in the lunch break), never ahead of its
// window's time by more than a lot, and by its last interval its whole quantity; past its end
// it ends and its children still working are cancelled, freeing their holds.
TEST_F(PeerDays, ATwapSlicesOnlyInsideItsWindowAndItsMarketsSessions)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 40, 7)));
    const QString token = peer.session(kDemoUid);
    const double last = peer.snapshot(kTencent).value("QLastPrice").toDouble();
    ASSERT_GT(last, 0);
    const double marginBefore = peer.hkd(token, "wtbzj");
    const qint64 id = postAlgo(peer, token,
                               { { "algoType", 1 },
                                 { "name", QString::number(kTencentId) },
                                 { "startTime", "2026-12-16 10:43" },
                                 { "endTime", "2026-12-16 13:10" },
                                 { "priceType", 1 },
                                 { "price", QString::number(peer::onStep(1, last * 0.9), 'f', 2) },
                                 { "num", "1000" },
                                 { "tradeType", 1 },
                                 { "trigger", QJsonValue::Null },
                                 { "triggerPrice", QJsonValue::Null } });
    ASSERT_GT(id, 0);
    const qint64 uid = algoParent(peer, token, id).value("uid").toInteger();
    const QDateTime start = wallClock(12, 16, 10, 43);
    const QDateTime end = wallClock(12, 16, 13, 10);
    const double window = 87 * 60; // 10:43-12:00 and 13:00-13:10, in seconds of trading

    const struct
    {
        QDateTime at;
        double traded; // seconds of the window's trading time passed
    } moments[] = {
        { wallClock(12, 16, 10, 40, 7), 0 },      { wallClock(12, 16, 10, 42, 59), 0 },
        { wallClock(12, 16, 10, 43, 0), 0 },      { wallClock(12, 16, 11, 30, 0), 47 * 60 },
        { wallClock(12, 16, 11, 59, 50), 4610 },  { wallClock(12, 16, 12, 30, 0), 77 * 60 },
        { wallClock(12, 16, 13, 5, 0), 82 * 60 }, { wallClock(12, 16, 13, 9, 45), 5205 },
    };
    for (const auto &m : moments) {
        SCOPED_TRACE(m.at.toString(Qt::ISODate).toStdString());
        kit::Clock::fix(m.at);
        const QJsonArray children = algoChildren(peer, token, uid);
        const qint64 filed = filedBy(children);
        if (m.at < start) {
            EXPECT_TRUE(children.isEmpty());
            continue;
        }
        EXPECT_EQ(filed % 100, 0) << "whole lots";
        EXPECT_GE(double(filed) + 1e-9, 1000 * (m.traded / window) - 100) << "not behind its time";
        EXPECT_LE(double(filed), 1000 * (m.traded + 30) / window + 100) << "nor ahead of it";
        EXPECT_GE(filed, 100) << "the first slice goes at the start";
        for (const QJsonValue &v : children) {
            const QDateTime placed = QDateTime::fromString(
                v.toObject().value("orderDate").toString(), "yyyy-MM-dd HH:mm:ss");
            EXPECT_TRUE(placed >= start && placed < end
                        && (placed.time() <= QTime(12, 0) || placed.time() >= QTime(13, 0)))
                << placed.toString(Qt::ISODate).toStdString();
        }
        EXPECT_EQ(algoParent(peer, token, id).value("status").toString(), "1");
    }
    EXPECT_EQ(filedBy(algoChildren(peer, token, uid)), 1000) << "all of it by its last interval";
    EXPECT_GT(peer.hkd(token, "wtbzj"), marginBefore + 1) << "its slices hold their margin";
    expectBooksAgree(peer, token);

    kit::Clock::fix(wallClock(12, 16, 13, 10, 1));
    const QJsonObject parent = algoParent(peer, token, id);
    EXPECT_EQ(parent.value("status").toString(), "5");
    EXPECT_EQ(parent.value("statusName").toString(), "已结束");
    EXPECT_EQ(parent.value("cengJiaoRate").toString(), "0%");
    for (const QJsonValue &v : algoChildren(peer, token, uid))
        EXPECT_EQ(v.toObject().value("status").toString(), "8");
    EXPECT_NEAR(peer.hkd(token, "wtbzj"), marginBefore, 1e-6);
    expectBooksAgree(peer, token);
}

// What a TWAP's children placed, by the rule of its 委托比例: a working child all of its quantity,
// one that ended what it dealt; and what they dealt.
std::pair<qint64, qint64> placedAndDealt(const QJsonArray &children)
{
    qint64 placed = 0;
    qint64 dealt = 0;
    for (const QJsonValue &v : children) {
        const QJsonObject c = v.toObject();
        dealt += c.value("dealAmount").toInteger();
        placed += stillWorking(c) ? c.value("orderAmount").toInteger()
                                  : c.value("dealAmount").toInteger();
    }
    return { placed, dealt };
}

// The percentage text the algorithmic list gives for `qty` of `num`.
QString percentOf(qint64 qty, qint64 num)
{
    QString text = QString::number(100.0 * double(qty) / double(num), 'f', 2);
    while (text.contains(u'.') && (text.endsWith(u'0') || text.endsWith(u'.')))
        text.chop(1);
    return text + u'%';
}

// A child of a TWAP cancelled in the order list has placed only what it dealt: the parent's
// 委托比例 drops by its rest at once, and the schedule files that rest again at its next slice
// (not before), so the progress always agrees with the child list. The same holds for a new
// TWAP whose very first child is cancelled.
TEST_F(PeerDays, ACancelledTwapChildsRestIsFiledAgainAtTheNextSlice)
{
    // 1,000 shares over ten minutes at 30 s: twenty slices of 50, in whole lots of 100 due by the
    // slice (100, 100, 200, 200, 300, 300, ...).
    const struct
    {
        const char *name;
        QDateTime lastSlice; // the slices are asked for up to then
        QDateTime cancelAt;
        int pick; // the child cancelled, newest first
        qint64 placedBefore; // what the children placed by then
        QDateTime sameSlice, nextSlice;
        qint64 dueNext; // what the schedule has due at the next slice
    } cases[] = {
        { "the first child", wallClock(12, 16, 10, 41, 0), wallClock(12, 16, 10, 41, 0), 0, 100,
          wallClock(12, 16, 10, 41, 20), wallClock(12, 16, 10, 41, 30), 100 },
        { "the latest child", wallClock(12, 16, 10, 43, 0), wallClock(12, 16, 10, 43, 0), 0, 300,
          wallClock(12, 16, 10, 43, 29), wallClock(12, 16, 10, 43, 30), 300 },
        // Cancelled in a slice that filed nothing: the rest waits for the slice after it.
        { "a child of an earlier slice", wallClock(12, 16, 10, 43, 0),
          wallClock(12, 16, 10, 43, 45), 1, 300, wallClock(12, 16, 10, 43, 59),
          wallClock(12, 16, 10, 44, 0), 400 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DayPeer peer;
        ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 40, 7)));
        const QString token = peer.session(kDemoUid);
        TradeLine line(peer.trade);
        ASSERT_TRUE(line.logIn(peer, kDemoUid));
        const double last = peer.snapshot(kTencent).value("QLastPrice").toDouble();
        ASSERT_GT(last, 0);
        const qint64 id
            = postAlgo(peer, token,
                       { { "algoType", 1 },
                         { "name", QString::number(kTencentId) },
                         { "startTime", "2026-12-16 10:41" },
                         { "endTime", "2026-12-16 10:51" },
                         { "priceType", 1 },
                         { "price", QString::number(peer::onStep(1, last * 0.9), 'f', 2) },
                         { "num", "1000" },
                         { "tradeType", 1 },
                         { "trigger", QJsonValue::Null },
                         { "triggerPrice", QJsonValue::Null } });
        ASSERT_GT(id, 0);
        const qint64 uid = algoParent(peer, token, id).value("uid").toInteger();
        // The slices up to the cancel, each asked for as it begins.
        for (QDateTime t = wallClock(12, 16, 10, 41, 0); t <= c.lastSlice; t = t.addSecs(30)) {
            kit::Clock::fix(t);
            algoChildren(peer, token, uid);
        }
        kit::Clock::fix(c.cancelAt);
        QJsonArray children = algoChildren(peer, token, uid);
        ASSERT_EQ(placedAndDealt(children).first, c.placedBefore);
        const QJsonObject latest = children.at(c.pick).toObject();
        ASSERT_TRUE(stillWorking(latest));
        const qint64 orderNo = latest.value("orderNo").toInteger();
        ASSERT_EQ(line.cancel(kDemoUid, orderNo).code, 0);
        ASSERT_TRUE(line.pushOf(orderNo, 8));

        const auto expectAgrees = [&](qint64 placed) {
            const QJsonArray now = algoChildren(peer, token, uid);
            const QJsonObject parent = algoParent(peer, token, id);
            EXPECT_EQ(placedAndDealt(now).first, placed);
            EXPECT_EQ(parent.value("weiTuoRate").toString().toStdString(),
                      percentOf(placed, 1000).toStdString());
            EXPECT_EQ(parent.value("cengJiaoRate").toString().toStdString(),
                      percentOf(placedAndDealt(now).second, 1000).toStdString());
            EXPECT_EQ(parent.value("status").toString().toStdString(), "1");
            return now;
        };
        const qint64 rest = latest.value("orderAmount").toInteger();
        kit::Clock::fix(c.sameSlice);
        EXPECT_EQ(expectAgrees(c.placedBefore - rest).size(), children.size())
            << "nothing more inside the slice the cancel fell in";

        kit::Clock::fix(c.nextSlice);
        children = expectAgrees(c.dueNext);
        const QJsonObject refiled = children.at(0).toObject();
        EXPECT_NE(refiled.value("orderNo").toInteger(), orderNo);
        EXPECT_TRUE(stillWorking(refiled));
        EXPECT_EQ(refiled.value("orderAmount").toInteger(), c.dueNext - (c.placedBefore - rest));
        EXPECT_TRUE(line.pushOf(refiled.value("orderNo").toInteger(), 1));
        expectBooksAgree(peer, token);
    }
}

// A Trigger that fired and whose child was cancelled in the order list has placed only what that
// child dealt; while its condition holds it files the rest again, so its 委托比例 agrees with its
// children.
TEST_F(PeerDays, AFiredTriggerFilesAgainWhatItsCancelledChildDidNotDeal)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    const double last = peer.snapshot(kTencent).value("QLastPrice").toDouble();
    ASSERT_GT(last, 0);
    const qint64 id = postAlgo(peer, token,
                               { { "algoType", 3 },
                                 { "name", QString::number(kTencentId) },
                                 { "startTime", "2026-12-16 10:30" },
                                 { "endTime", "2026-12-16 11:00" },
                                 { "priceType", 1 },
                                 { "price", QString::number(peer::onStep(1, last * 0.9), 'f', 2) },
                                 { "num", "300" },
                                 { "tradeType", 1 },
                                 { "trigger", ">" },
                                 { "triggerPrice", "0.01" } });
    ASSERT_GT(id, 0);
    const qint64 uid = algoParent(peer, token, id).value("uid").toInteger();
    const QJsonArray fired = algoChildren(peer, token, uid);
    ASSERT_EQ(fired.size(), 1);
    const qint64 orderNo = fired.at(0).toObject().value("orderNo").toInteger();
    ASSERT_EQ(line.cancel(kDemoUid, orderNo).code, 0);
    ASSERT_TRUE(line.pushOf(orderNo, 8));

    kit::Clock::fix(wallClock(12, 16, 10, 31));
    const QJsonArray children = algoChildren(peer, token, uid);
    ASSERT_EQ(children.size(), 2);
    const QJsonObject again = children.at(0).toObject();
    EXPECT_NE(again.value("orderNo").toInteger(), orderNo);
    EXPECT_EQ(again.value("orderAmount").toInteger(), 300);
    EXPECT_TRUE(stillWorking(again));
    const QJsonObject parent = algoParent(peer, token, id);
    EXPECT_EQ(parent.value("status").toString().toStdString(), "1");
    EXPECT_EQ(parent.value("weiTuoRate").toString().toStdString(),
              percentOf(placedAndDealt(children).first, 300).toStdString());
    EXPECT_EQ(parent.value("weiTuoRate").toString().toStdString(), "100%");
    expectBooksAgree(peer, token);
}

// Every algorithmic order at work ends at its end, whatever its row lacks: first used on a
// Saturday, the algorithmic user's paused rows of Friday, the one without "uid" and the one
// without "algoName" among them, have ended; what is still at work has its end ahead.
TEST_F(PeerDays, OnASaturdayEveryAlgorithmicOrderPastItsEndHasEndedWhateverKeyItLacks)
{
    constexpr qint64 kAlgoUid = 1701;
    DayPeer peer;
    const QDateTime saturday = wallClock(12, 19, 10, 0);
    ASSERT_TRUE(peer.start(saturday));
    const QString token = peer.session(kAlgoUid);
    int keyless = 0;
    for (const QJsonValue &v : peer.post("FinanceAppAPI/algo/algoQuery", {}, token).toArray()) {
        const QJsonObject parent = v.toObject();
        SCOPED_TRACE(QJsonDocument(parent).toJson(QJsonDocument::Compact).toStdString());
        const QDateTime end
            = QDateTime::fromString(parent.value("endTime").toString(), "yyyy-MM-dd HH:mm:ss");
        ASSERT_TRUE(end.isValid());
        const QString status = parent.value("status").toString();
        if (!parent.contains("uid") || !parent.contains("algoName")) {
            ++keyless;
            EXPECT_LT(end, saturday);
        }
        if (end < saturday) {
            EXPECT_TRUE(status != "1" && status != "2") << "at work past its end";
        }
        if (status == "5") {
            EXPECT_EQ(parent.value("statusName").toString(), "已结束");
        }
    }
    EXPECT_EQ(keyless, 2);
    expectBooksAgree(peer, token);
}

// Stopping with its children a parent without "uid" (one that has no children) cancels nothing:
// the account's own working orders, which belong to no parent, work on.
TEST_F(PeerDays, StoppingAParentWithoutUidWithItsChildrenLeavesTheAccountsOrdersWorking)
{
    constexpr qint64 kAlgoUid = 1701;
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
    const QString token = peer.session(kAlgoUid);
    qint64 id = 0;
    for (const QJsonValue &v : peer.post("FinanceAppAPI/algo/algoQuery", {}, token).toArray()) {
        const QJsonObject parent = v.toObject();
        if (!parent.contains("uid") && parent.value("status").toString() == "2")
            id = parent.value("id").toInteger();
    }
    ASSERT_GT(id, 0);
    const QList<QJsonObject> working = expectBooksAgree(peer, token);
    ASSERT_FALSE(working.isEmpty());
    const QJsonObject reply
        = testsupport::peerPost(peer.http, "FinanceAppAPI/algo/algoStop",
                                { { "token", token }, { "stopType", 2 }, { "id", id } });
    EXPECT_EQ(reply.value("code").toString().toStdString(), "0");
    EXPECT_EQ(algoParent(peer, token, id).value("status").toString().toStdString(), "4");
    QList<qint64> before, after;
    for (const QJsonObject &o : working)
        before.append(o.value("orderNo").toInteger());
    for (const QJsonObject &o : expectBooksAgree(peer, token))
        after.append(o.value("orderNo").toInteger());
    EXPECT_EQ(after, before);
}

// A new algorithmic order whose end lies past the close of its market's trading day it starts
// in could not trade up to it: it is refused with that reason and nothing is listed. An end at
// the close, or over midnight inside a US session, is taken.
TEST_F(PeerDays, AnAlgorithmicOrderEndingPastItsDaysCloseIsRefusedWithItsReason)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
    const QString token = peer.session(kDemoUid);
    constexpr qint64 kAppleId = 20001;
    const struct
    {
        const char *name;
        qint64 instrument;
        const char *start, *end;
        const char *close; // the close named in the refusal; none: taken
    } cases[] = {
        { "the next day", kTencentId, "2026-12-16 10:41", "2026-12-17 11:00", "2026-12-16 16:00" },
        { "after the close", kTencentId, "2026-12-16 10:41", "2026-12-16 16:30",
          "2026-12-16 16:00" },
        { "after the close, bare times", kTencentId, "10:41", "16:01", "2026-12-16 16:00" },
        { "at the close", kTencentId, "2026-12-16 10:41", "2026-12-16 16:00", nullptr },
        { "a US night past its close", kAppleId, "2026-12-16 22:00", "2026-12-17 04:30",
          "2026-12-17 04:00" },
        { "a US night over midnight", kAppleId, "22:00", "03:00", nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before
            = peer.post("FinanceAppAPI/algo/algoQuery", {}, token).toArray().size();
        const QJsonObject reply
            = testsupport::peerPost(peer.http, "FinanceAppAPI/algo/algoTrade",
                                    { { "token", token },
                                      { "algoType", 1 },
                                      { "name", QString::number(c.instrument) },
                                      { "startTime", c.start },
                                      { "endTime", c.end },
                                      { "priceType", 1 },
                                      { "price", c.instrument == kTencentId ? "300.00" : "200.00" },
                                      { "num", "100" },
                                      { "tradeType", 1 },
                                      { "trigger", QJsonValue::Null },
                                      { "triggerPrice", QJsonValue::Null } });
        const qsizetype after
            = peer.post("FinanceAppAPI/algo/algoQuery", {}, token).toArray().size();
        if (!c.close) {
            EXPECT_EQ(reply.value("code").toString().toStdString(), "0")
                << reply.value("msg").toString().toStdString();
            EXPECT_EQ(after, before + 1);
            continue;
        }
        EXPECT_NE(reply.value("code").toString().toStdString(), "0");
        EXPECT_EQ(reply.value("msg").toString().toStdString(),
                  QStringLiteral("结束时间不能晚于开始当日的收市时间（%1）")
                      .arg(QLatin1String(c.close))
                      .toStdString());
        EXPECT_EQ(after, before);
    }
}

// The algorithmic-order user's parents that were at work on Friday have ended by Monday with
// what they dealt (the progress is their children's), their children no longer work and hold
// nothing; a paused one, past its end too, has ended as well.
TEST_F(PeerDays, OnMondayFridaysAlgorithmicOrdersHaveEnded)
{
    constexpr qint64 kAlgoUid = 1701;
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 18, 10, 30)));
    const QString token = peer.session(kAlgoUid);
    QList<qint64> atWork; // by uid
    qint64 paused = 0;
    for (const QJsonValue &v : peer.post("FinanceAppAPI/algo/algoQuery", {}, token).toArray()) {
        const QJsonObject parent = v.toObject();
        const QString status = parent.value("status").toString();
        const QString algo = parent.value("algoName").toString();
        if (!parent.contains("uid") || algo.isEmpty())
            continue;
        // Running, waiting for its trigger, or paused: each ends by its end.
        if (status == "1" || status == "2")
            atWork.append(parent.value("uid").toInteger());
        if (status == "2" && algo != "Trigger")
            ++paused;
    }
    ASSERT_GE(atWork.size(), 3);
    ASSERT_GT(paused, 0);

    kit::Clock::fix(wallClock(12, 21, 10, 0));
    for (const QJsonValue &v : peer.post("FinanceAppAPI/algo/algoQuery", {}, token).toArray()) {
        const QJsonObject parent = v.toObject();
        const qint64 uid = parent.value("uid").toInteger();
        if (!atWork.contains(uid))
            continue;
        SCOPED_TRACE(uid);
        qint64 dealt = 0;
        for (const QJsonValue &c : algoChildren(peer, token, uid)) {
            EXPECT_FALSE(stillWorking(c.toObject())) << c.toObject().value("orderNo").toInteger();
            dealt += c.toObject().value("dealAmount").toInteger();
        }
        const qint64 num = parent.value("num").toString().toLongLong();
        EXPECT_EQ(parent.value("status").toString(), dealt >= num ? "3" : "5");
        const double rate = parent.value("cengJiaoRate").toString().chopped(1).toDouble();
        EXPECT_NEAR(rate, 100.0 * double(dealt) / double(num), 0.01);
    }
    expectBooksAgree(peer, token);
}

// --- one row per instrument --------------------------------------------------------------------

constexpr qint64 kChongqingId = 30004; // 601963, the demo account holds 2,000 short at 8.10
const QString kChongqing = QStringLiteral("601963_XSHG");

// The position rows of one instrument.
QList<QJsonObject> rowsOf(const QJsonArray &positions, qint64 stockId)
{
    QList<QJsonObject> rows;
    for (const QJsonValue &v : positions) {
        if (v.toObject().value("stockId").toInteger() == stockId)
            rows.append(v.toObject());
    }
    return rows;
}

// Where a row names one instrument twice: "" when none does.
std::string twiceIn(const QJsonArray &positions)
{
    QSet<qint64> seen;
    for (const QJsonValue &v : positions) {
        const qint64 id = v.toObject().value("stockId").toInteger();
        if (seen.contains(id))
            return v.toObject().value("contractNo").toString().toStdString();
        seen.insert(id);
    }
    return {};
}

// A buy of an instrument held short buys the short back first, as a close-out buys one back: the
// short gives up its share of the cost, the rest (what it was sold at less what buying it back
// costs at the buying rate) is the deal's profit with its 盈亏 row, and the fee is paid; only what
// is left opens a long, in the same row. Bought back in part, in full and past the short, the
// account holds one row of the instrument at most, the records are the sums of their flow, and
// the account's 今日盈亏 is its positions' day moves (the short bought back in full in them).
TEST_F(PeerDays, ABuyOfAnInstrumentHeldShortBuysTheShortBackFirst)
{
    const double buying = peer::StateB::demoRate(3, true);
    const auto toCents = [](double v) { return std::round(v * 100) / 100; };
    for (const int qty : { 1000, 2000, 2600 }) {
        SCOPED_TRACE(qty);
        DayPeer peer;
        ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
        const QString token = peer.session(kDemoUid);
        TradeLine line(peer.trade);
        ASSERT_TRUE(line.logIn(peer, kDemoUid));
        peer.quotes.nextQuote(kChongqing);
        const QList<QJsonObject> before = rowsOf(peer.positions(token), kChongqingId);
        ASSERT_EQ(before.size(), 1);
        const QJsonObject shortRow = before.at(0);
        ASSERT_EQ(shortRow.value("openType").toInt(), 2);
        const qint64 held = shortRow.value("holdCount").toInteger();
        const double cost = shortRow.value("hkdTotalValue").toDouble();
        const double cash = peer.hkd(token, "realcash");
        const double ask = peer.a().bestBidAsk(kChongqing)->second;

        const TradeLine::Answer placed = line.order(kDemoUid, kChongqingId, 1, ask, qty);
        ASSERT_EQ(placed.code, 0) << placed.message.toStdString();
        const qint64 back = std::min<qint64>(qty, held);
        const qint64 left = held - qty; // below 0: the long opened
        const QList<QJsonObject> rows = rowsOf(peer.positions(token), kChongqingId);
        if (left == 0) {
            EXPECT_TRUE(rows.isEmpty());
        } else {
            ASSERT_EQ(rows.size(), 1);
            const QJsonObject &row = rows.at(0);
            EXPECT_EQ(row.value("holdCount").toInteger(), std::abs(left));
            if (left > 0) {
                EXPECT_EQ(row.value("openType").toInt(), 2);
                EXPECT_NEAR(row.value("hkdTotalValue").toDouble(),
                            cost * double(left) / double(held), 1e-6);
            } else {
                EXPECT_EQ(row.value("openType").toInt(), 1);
                EXPECT_EQ(row.value("openTypeStr").toString(), "多");
                EXPECT_EQ(row.value("availableCount").toInteger(), -left);
                EXPECT_EQ(row.value("beginCount").toInteger(), 0);
                EXPECT_DOUBLE_EQ(row.value("avgPrice").toDouble(), ask);
                EXPECT_NEAR(row.value("hkdTotalValue").toDouble(), ask * double(-left) * buying,
                            1e-6);
            }
        }

        const QJsonObject deal = rowOf(peer.todaysDeals(token), "dealNo", placed.orderId);
        ASSERT_FALSE(deal.isEmpty());
        EXPECT_EQ(deal.value("tradeNums").toInteger(), qty);
        const double realised = cost * double(back) / double(held) - ask * double(back) * buying;
        EXPECT_NEAR(deal.value("yk").toDouble(), realised / buying, 0.006);
        QJsonObject profitRow;
        for (const QJsonValue &v : peerledger::wholeFlow(peer.http, token, QDate(2026, 12, 16))) {
            const QJsonObject flow = v.toObject();
            if (flow.value("type").toInt() == 101
                && flow.value("dealNo").toString() == QString::number(placed.orderId))
                profitRow = flow;
        }
        EXPECT_EQ(profitRow.value("targetMoney").toString(),
                  QString::number(toCents(realised), 'f', 2));
        EXPECT_NEAR(peer.hkd(token, "realcash") - cash,
                    toCents(realised) - toCents(deal.value("sxf").toDouble() * buying), 1e-6);
        peerledger::expectRecordsAreTheFlowsSums(peer.http, token, QDate(2026, 12, 16));

        QJsonArray positions = peer.positions(token);
        const double account = accountDay(peer.hkdRecord(token), positions);
        if (left <= 0) {
            QJsonObject boughtBack = shortRow;
            boughtBack.insert("holdCount", 0);
            boughtBack.insert("todaybuyvalue",
                              shortRow.value("todaybuyvalue").toDouble() + ask * double(held));
            positions.append(boughtBack);
        }
        // The principal took the profit and the fee each to the cent: half a cent each.
        EXPECT_NEAR(account, positionsDay(positions, peer.todaysDeals(token)), 0.01);
        expectBooksAgree(peer, token);
    }
}

// The broker lends nothing to sell short on an order: a sale of an instrument held short, or not
// held at all, has no quantity to sell and is refused as any sale past it, booking nothing (it
// neither deals without a position nor opens a second row).
TEST_F(PeerDays, ASaleWithNoLongPositionIsRefused)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    const struct
    {
        const char *name;
        qint64 stockId;
        QString innerCode;
    } sales[] = { { "601963, held short", kChongqingId, kChongqing },
                  { "600000, not held", kPudongId, kPudong } };
    for (const auto &sale : sales) {
        SCOPED_TRACE(sale.name);
        peer.quotes.nextQuote(sale.innerCode);
        const QJsonArray positions = peer.positions(token);
        const qsizetype deals = peer.todaysDeals(token).size();
        const qsizetype orders = peer.todaysOrders(token).size();
        const double bid = peer.a().bestBidAsk(sale.innerCode)->first;
        const TradeLine::Answer answer = line.order(kDemoUid, sale.stockId, 2, bid, 100);
        EXPECT_EQ(answer.code, 1);
        EXPECT_EQ(answer.message, "可卖数量不足");
        EXPECT_EQ(rowsOf(peer.positions(token), sale.stockId),
                  rowsOf(positions, sale.stockId));
        EXPECT_EQ(peer.todaysDeals(token).size(), deals);
        EXPECT_EQ(peer.todaysOrders(token).size(), orders);
    }
}

// A close-out of a long sells no more than the position may still sell: what a pending sale
// holds back stays for it (else that sale would later deal shares no longer held). Asked for the
// whole position, it deals the rest and its order is partly cancelled; with nothing left to
// sell it is refused and books nothing.
TEST_F(PeerDays, ACloseOutSellsNoMoreThanPendingSalesLeave)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    const struct
    {
        const char *name;
        qint64 stockId;
    } closeOuts[] = { { "建設銀行, 1,000 held back by the seeded sale", kBankId },
                      { "建設銀行 again, all of it held back", kBankId },
                      { "贵州茅台 (not listed), all held back", kMoutaiId } };
    for (const auto &c : closeOuts) {
        SCOPED_TRACE(c.name);
        const QJsonObject held = rowOf(peer.positions(token), "stockId", c.stockId);
        ASSERT_EQ(held.value("openType").toInt(), 1);
        const qint64 count = held.value("holdCount").toInteger();
        const qint64 available = held.value("availableCount").toInteger();
        ASSERT_LT(available, count);
        const qsizetype deals = peer.todaysDeals(token).size();
        const TradeLine::Answer answer = line.order(
            kDemoUid, c.stockId, 2, held.value("currentPrice").toDouble(), int(count), 0, 9);
        const QJsonObject after = rowOf(peer.positions(token), "stockId", c.stockId);
        if (available <= 0) {
            EXPECT_EQ(answer.code, 1);
            EXPECT_EQ(answer.message, "可卖数量不足");
            EXPECT_EQ(after.value("holdCount").toInteger(), count);
            EXPECT_EQ(after.value("availableCount").toInteger(), available);
            EXPECT_EQ(peer.todaysDeals(token).size(), deals);
            continue;
        }
        ASSERT_EQ(answer.code, 0) << answer.message.toStdString();
        const QJsonObject order = rowOf(peer.todaysOrders(token), "orderNo", answer.orderId);
        EXPECT_EQ(order.value("dealAmount").toInteger(), available);
        EXPECT_EQ(order.value("status").toString(), "9");
        EXPECT_EQ(after.value("holdCount").toInteger(), count - available);
        EXPECT_EQ(after.value("availableCount").toInteger(), 0);
        expectBooksAgree(peer, token);
    }
}

// An algorithmic buy's children are booked as any buy: a TWAP buying more than the short held
// buys it back and then holds the rest long, in one row.
TEST_F(PeerDays, AnAlgorithmicBuyOfAShortBuysItBackFirst)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 10, 30)));
    const QString token = peer.session(kDemoUid);
    const double last = peer.snapshot(kChongqing).value("QLastPrice").toDouble();
    ASSERT_GT(last, 0);
    const qint64 id = postAlgo(peer, token,
                               { { "algoType", 1 },
                                 { "name", QString::number(kChongqingId) },
                                 { "startTime", "2026-12-16 10:30" },
                                 { "endTime", "2026-12-16 11:00" },
                                 { "priceType", 1 },
                                 { "price", QString::number(peer::onStep(3, last * 1.05), 'f', 2) },
                                 { "num", "2600" },
                                 { "tradeType", 1 },
                                 { "trigger", QJsonValue::Null },
                                 { "triggerPrice", QJsonValue::Null } });
    ASSERT_GT(id, 0);
    const qint64 uid = algoParent(peer, token, id).value("uid").toInteger();
    for (const QDateTime &at : { wallClock(12, 16, 10, 40), wallClock(12, 16, 10, 50),
                                 wallClock(12, 16, 10, 59, 50) }) {
        SCOPED_TRACE(at.toString(Qt::ISODate).toStdString());
        kit::Clock::fix(at);
        peer.quotes.nextQuote(kChongqing);
        algoChildren(peer, token, uid);
        EXPECT_LE(rowsOf(peer.positions(token), kChongqingId).size(), 1);
    }
    qint64 dealt = 0;
    for (const QJsonValue &c : algoChildren(peer, token, uid))
        dealt += c.toObject().value("dealAmount").toInteger();
    ASSERT_EQ(dealt, 2600);
    const QList<QJsonObject> rows = rowsOf(peer.positions(token), kChongqingId);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).value("openType").toInt(), 1);
    EXPECT_EQ(rows.at(0).value("holdCount").toInteger(), 600);
    expectBooksAgree(peer, token);
}

// Every account the peer seeds holds one row of an instrument at most, at the start and after
// its working orders and algorithmic orders went on through the day (the positions fixture
// excepted: it lists an inner code twice on purpose, to show the terminal keeps the first).
TEST_F(PeerDays, NoSeededAccountHoldsTwoRowsOfAnInstrument)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 16, 9, 45)));
    QList<qint64> users;
    for (const peer::DemoUser &user : peer.a().users) {
        if (user.id != peer::PositionModes::kUserId)
            users.append(user.id);
    }
    ASSERT_GE(users.size(), 3);
    QHash<qint64, QString> tokens;
    for (const qint64 uid : users)
        tokens.insert(uid, peer.session(uid));
    for (const QDateTime &at : { wallClock(12, 16, 9, 45), wallClock(12, 16, 14, 55) }) {
        kit::Clock::fix(at);
        for (const QString &code : { kTencent, kBank, kChongqing })
            for (int i = 0; i < 5; ++i)
                peer.quotes.nextQuote(code);
        for (const qint64 uid : users) {
            SCOPED_TRACE(uid);
            EXPECT_EQ(twiceIn(peer.positions(tokens.value(uid))), "")
                << at.toString(Qt::ISODate).toStdString();
        }
    }
}

// The trading day of its market a deal row belongs to, worked out from its stamp: the last
// weekday whose open (Hong Kong and A-shares 09:30, US shares 21:30 Hong Kong time) came at or
// before it.
QDate marketDayOf(const QJsonObject &deal)
{
    const QDateTime at = listedAt(deal.value("tradeTime").toString());
    const QTime open = deal.value("currency").toString() == "USD" ? QTime(21, 30) : QTime(9, 30);
    QDate day = at.date();
    if (at.time() < open)
        day = day.addDays(-1);
    while (day.dayOfWeek() > 5)
        day = day.addDays(-1);
    return day;
}

// No deal total, no term of the lending pool and no date of a financing contract lies on a day no
// market keeps, whatever day the peer starts on: a total is dated with its deals' market day
// (Friday's US deals, made after midnight Hong Kong time, are Friday's on Saturday as on a
// weekday), adds up exactly those deals, and the totals run newest day first and, within a day,
// newest first by their latest deal; each pool term runs from a trading day before the day to
// one after it.
TEST_F(PeerDays, NoDealTotalPoolTermOrContractDateLiesOnADayNoMarketKeeps)
{
    const QDateTime moments[] = {
        wallClock(12, 19, 10, 0), // Saturday
        wallClock(12, 18, 15, 0), // Friday, its US deals of Thursday's US day
        wallClock(12, 21, 10, 0), // Monday morning, the US day under way Friday's
        wallClock(12, 20, 23, 0), // Sunday night
    };
    for (const QDateTime &moment : moments) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        DayPeer peer;
        ASSERT_TRUE(peer.start(moment));
        const QString token = peer.session(kDemoUid);
        const QString from = moment.date().addDays(-10).toString("yyyy-MM-dd");
        const QString to = moment.date().toString("yyyy-MM-dd");

        // The deals by market day, instrument and side: their quantity and latest time.
        struct Group
        {
            qint64 num = 0;
            QString latest;
        };
        QMap<QString, Group> groups;
        const QJsonArray deals = peer.post("FinanceAppAPI/stock/queryStockDeal",
                                           { { "startDate", from }, { "endDate", to } }, token)
                                     .toArray();
        ASSERT_GE(deals.size(), 5);
        for (const QJsonValue &v : deals) {
            const QJsonObject deal = v.toObject();
            const QString key = marketDayOf(deal).toString("yyyy-MM-dd") + '|'
                + QString::number(deal.value("stockId").toInteger()) + '|'
                + QString::number(deal.value("tradeFlag").toInt());
            Group &g = groups[key];
            g.num += deal.value("tradeNums").toInteger();
            g.latest = std::max(g.latest, deal.value("tradeTime").toString());
        }
        // The totals asked for a range that holds every deal's day.
        const QJsonArray totals
            = peer.post("FinanceAppAPI/trade/getTradeTotal",
                        { { "userid", QString::number(kDemoUid) },
                          { "startTime", moment.date().addDays(-14).toString("yyyy-MM-dd") },
                          { "endTime", to } },
                        token)
                  .toArray();
        EXPECT_EQ(totals.size(), groups.size());
        QString lastDate, lastLatest;
        for (const QJsonValue &v : totals) {
            const QJsonObject total = v.toObject();
            const QString date = total.value("date").toString();
            const QString key = date + '|' + QString::number(total.value("commodityid").toInteger())
                + '|' + QString::number(total.value("tradeType").toInt());
            SCOPED_TRACE(key.toStdString());
            EXPECT_LE(QDate::fromString(date, "yyyy-MM-dd").dayOfWeek(), 5);
            ASSERT_TRUE(groups.contains(key));
            EXPECT_EQ(total.value("num").toInteger(), groups.value(key).num);
            if (!lastDate.isEmpty()) {
                EXPECT_LE(date, lastDate);
                if (date == lastDate) {
                    EXPECT_LE(groups.value(key).latest.toStdString(), lastLatest.toStdString());
                }
            }
            lastDate = date;
            lastLatest = groups.value(key).latest;
        }

        const QJsonArray pool = peer.post("FinanceAppAPI/trade/queryRqList", {}, token).toArray();
        ASSERT_FALSE(pool.isEmpty());
        for (const QJsonValue &v : pool) {
            const QDate start
                = QDate::fromString(v.toObject().value("startdate").toString(), "yyyy-MM-dd");
            const QDate end
                = QDate::fromString(v.toObject().value("enddate").toString(), "yyyy-MM-dd");
            SCOPED_TRACE(v.toObject().value("stockcode").toString().toStdString());
            ASSERT_TRUE(start.isValid() && end.isValid());
            EXPECT_LE(start.dayOfWeek(), 5);
            EXPECT_LE(end.dayOfWeek(), 5);
            EXPECT_LT(start, moment.date());
            EXPECT_GT(end, moment.date());
        }

        const QJsonArray contracts
            = peer.post("FinanceAppAPI/userApplyRecord/queryRecord", {}, token).toArray();
        ASSERT_FALSE(contracts.isEmpty());
        for (const QJsonValue &v : contracts) {
            for (const char *key :
                 { "applyDate", "takeEffectDate", "expireDate", "stopCheckDate" }) {
                const QString text = v.toObject().value(QLatin1String(key)).toString();
                if (text.isEmpty())
                    continue;
                SCOPED_TRACE(key);
                EXPECT_LE(QDate::fromString(text.left(10), "yyyy-MM-dd").dayOfWeek(), 5)
                    << text.toStdString();
            }
        }
    }
}

// An order's last change (dModifyTime, the terminal's 最后成交时间) is its latest deal's time for
// one with something dealt, seeded or filled now, whatever became of it since (partly dealt and
// still working, or ended at a close); one with nothing dealt keeps the time it was placed. The
// deals are the order's by the fee rows of the capital flow, which name both.
// The history of one day agrees on the page's three lists: the deal records asked for that day
// are the deals of that market day, the order records of that day dealt what they hold, and the
// day's totals add up to them (a US deal after midnight is of the day before in all three).
TEST_F(PeerDays, TheDealsOrdersAndTotalsOfADayAreOneDaysTrading)
{
    for (const QDateTime &moment : { wallClock(12, 19, 10, 0), wallClock(12, 21, 10, 0) }) {
        SCOPED_TRACE(moment.toString(Qt::ISODate).toStdString());
        DayPeer peer;
        ASSERT_TRUE(peer.start(moment));
        const QString token = peer.session(kDemoUid);
        int dealtDays = 0;
        for (QDate day = moment.date().addDays(-4); day <= moment.date(); day = day.addDays(1)) {
            const QString date = day.toString("yyyy-MM-dd");
            SCOPED_TRACE(date.toStdString());
            const auto key = [](const QJsonObject &row, const char *id, const char *side) {
                return row.value(id).toVariant().toString() + '|'
                    + QString::number(row.value(side).toInt());
            };
            QMap<QString, qint64> dealt, ordered, totalled;
            const QJsonArray deals
                = peer.post("FinanceAppAPI/stock/queryStockDeal",
                            { { "startDate", date }, { "endDate", date } }, token)
                      .toArray();
            for (const QJsonValue &v : deals) {
                EXPECT_EQ(marketDayOf(v.toObject()).toString("yyyy-MM-dd").toStdString(),
                          date.toStdString())
                    << v.toObject().value("tradeTime").toString().toStdString();
                dealt[key(v.toObject(), "contractNo", "tradeFlag")]
                    += v.toObject().value("tradeNums").toInteger();
            }
            const QJsonArray orders = peer.post("FinanceAppAPI/stock/queryStockOrder",
                                                { { "type", 2 },
                                                  { "cancel", 0 },
                                                  { "startDate", date },
                                                  { "endDate", date } },
                                                token)
                                          .toArray();
            for (const QJsonValue &v : orders) {
                if (const qint64 n = v.toObject().value("dealAmount").toInteger(); n > 0)
                    ordered[key(v.toObject(), "contractNo", "tradeFlag")] += n;
            }
            const QJsonArray totals = peer.post("FinanceAppAPI/trade/getTradeTotal",
                                                { { "userid", QString::number(kDemoUid) },
                                                  { "startTime", date },
                                                  { "endTime", date } },
                                                token)
                                          .toArray();
            for (const QJsonValue &v : totals)
                totalled[key(v.toObject(), "code", "tradeType")]
                    += v.toObject().value("num").toInteger();
            EXPECT_EQ(ordered, dealt);
            EXPECT_EQ(totalled, dealt);
            dealtDays += dealt.isEmpty() ? 0 : 1;
        }
        EXPECT_GE(dealtDays, 1);
    }
}

TEST_F(PeerDays, AnOrdersLastChangeIsItsLatestDeal)
{
    DayPeer peer;
    ASSERT_TRUE(peer.start(wallClock(12, 18, 11, 30)));
    const QString token = peer.session(kDemoUid);
    TradeLine line(peer.trade);
    ASSERT_TRUE(line.logIn(peer, kDemoUid));
    kit::Clock::fix(wallClock(12, 18, 11, 31, 7));
    peer.quotes.nextQuote(kTencent);
    const auto book = peer.a().bestBidAsk(kTencent);
    ASSERT_TRUE(book);
    const TradeLine::Answer bought = line.order(kDemoUid, kTencentId, 1, book->second, 100);
    ASSERT_EQ(bought.code, 0);
    // Monday: Friday's working orders ended at their close.
    kit::Clock::fix(wallClock(12, 21, 10, 0));

    const QString from = QStringLiteral("2026-12-01");
    const QString to = QStringLiteral("2026-12-21");
    QHash<QString, QString> latestDeal; // by order number
    for (const QJsonValue &v : peer.post("FinanceAppAPI/trade/queryTradeSxf",
                                         { { "startDate", from }, { "endDate", to } }, token)
                                   .toArray()) {
        const QJsonObject fee = v.toObject();
        QString &latest = latestDeal[fee.value("orderNo").toString()];
        latest = std::max(latest, fee.value("createDate").toString());
    }
    const QJsonArray orders
        = peer.post("FinanceAppAPI/stock/queryStockOrder",
                    { { "cancel", 1 }, { "type", 2 }, { "startDate", from }, { "endDate", to } },
                    token)
              .toArray();
    int dealtOrders = 0;
    bool boughtListed = false;
    for (const QJsonValue &v : orders) {
        const QJsonObject order = v.toObject();
        const QString orderNo = QString::number(order.value("orderNo").toInteger());
        SCOPED_TRACE(orderNo.toStdString());
        boughtListed = boughtListed || order.value("orderNo").toInteger() == bought.orderId;
        const QString modified = order.value("dModifyTime").toString();
        if (order.value("dealAmount").toInteger() == 0) {
            EXPECT_EQ(modified.toStdString(), order.value("orderDate").toString().toStdString());
            continue;
        }
        ++dealtOrders;
        ASSERT_TRUE(latestDeal.contains(orderNo));
        EXPECT_EQ(modified.toStdString(), latestDeal.value(orderNo).toStdString());
        EXPECT_GE(modified, order.value("orderDate").toString());
    }
    EXPECT_TRUE(boughtListed);
    EXPECT_GE(dealtOrders, 5);
}

} // namespace peerdays
