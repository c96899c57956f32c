/*
 * Holds the peer's demo world: instruments, users, login sessions, email codes and notices, and
 * builds the JSON that quote and account requests are answered with. The constructor fills the
 * market groups and then two lookup maps, by id and by inner code, which later calls read. Prices
 * come from the live stream through optional hooks where it has a quote, and otherwise from a
 * MarketSeries computed from the listed prices. The stored rows keep those listed prices
 * unchanged, because each series starts from them; answers are priced on copies.
 */
#include "state_a.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QTimeZone>
#include <QtMath>

#include "kit/clock.h"
#include "ledger.h"
#include "notice_routes.h"
#include "state_b.h"
#include "time_order.h"

namespace peer {

namespace {

// One line of the demo tables in the constructor. The texts are UTF-8 literals, and instrument()
// turns the row into the JSON object that the lists and lookup maps carry.
struct Row
{
    qint64 id;
    const char *name;
    const char *code;
    const char *innerCode;
    const char *marketNo;
    int type;
    double lastPrice;
    double closePrice;
    int state;
    int tradeState;
    int stockType; // -1: none
};

// Builds the stored form of a row. The rise is rounded to three decimals and the percentage to
// two: 388.4 against 380.2 gives 8.2 and, from 215.68 rounded to 216, 2.16. A previous close of
// zero gives 0 percent instead of a division by zero.
QJsonObject instrument(const Row &r)
{
    const double riseNum = std::round((r.lastPrice - r.closePrice) * 1000.0) / 1000.0;
    const double risePercent
        = r.closePrice == 0 ? 0 : std::round(riseNum / r.closePrice * 10000.0) / 100.0;
    QJsonObject o;
    o.insert("id", r.id);
    o.insert("name", QString::fromUtf8(r.name));
    o.insert("code", QString::fromUtf8(r.code));
    o.insert("innerCode", QString::fromUtf8(r.innerCode));
    o.insert("marketNo", QString::fromUtf8(r.marketNo));
    o.insert("type", r.type);
    o.insert("lastPrice", r.lastPrice);
    o.insert("closePrice", r.closePrice);
    o.insert("riseNum", riseNum);
    o.insert("risePercent", risePercent);
    o.insert("state", r.state);
    // A fixed base plus the id gives the same value on every run and a different one for each id.
    o.insert("modifyTime", qint64(1765700000000) + r.id);
    o.insert("tradeState", r.tradeState);
    // Without a type the key is still sent, as null. watchListGroups() turns that null into 0 for
    // its own rows.
    o.insert("stockType", r.stockType < 0 ? QJsonValue() : QJsonValue(r.stockType));
    return o;
}

QJsonArray rows(std::initializer_list<Row> list)
{
    QJsonArray out;
    for (const Row &r : list)
        out.append(instrument(r));
    return out;
}

// Wraps the four lists of one market. The key names matter: the constructor, stockIndexData(),
// stepType() and listedCount() read the lists back by the same names.
QJsonObject group(int id, const char *name, const char *marketCode, QJsonArray stocks,
                  QJsonArray hot, QJsonArray indexes, QJsonArray plates)
{
    QJsonObject g;
    g.insert("id", id);
    g.insert("name", QString::fromUtf8(name));
    g.insert("marketCode", QString::fromUtf8(marketCode));
    g.insert("stockList", stocks);
    g.insert("hotPlateList", hot);
    g.insert("stockIndexList", indexes);
    g.insert("plateList", plates);
    return g;
}

QJsonObject market(const char *id, const char *name, const char *code, int type, int busin)
{
    QJsonObject m;
    m.insert("id", QString::fromUtf8(id));
    m.insert("name", QString::fromUtf8(name));
    m.insert("code", QString::fromUtf8(code));
    m.insert("type", type);
    m.insert("businessType", busin);
    m.insert("delayedState", 0);
    return m;
}

QJsonObject rate(const char *name, const char *value)
{
    return QJsonObject { { "name", QString::fromUtf8(name) },
                         { "value", QString::fromUtf8(value) } };
}

QJsonObject country(qint64 id, const char *name, const char *en, int parent, const char *area,
                    const char *cc)
{
    return QJsonObject { { "id", id },
                         { "name", QString::fromUtf8(name) },
                         { "en_name", QString::fromUtf8(en) },
                         { "parent_area_id", parent },
                         { "area_code", QString::fromUtf8(area) },
                         { "country_code", QString::fromUtf8(cc) } };
}

// Cities nest under "children" with the same label and value pair as the province itself, in the
// order given.
QJsonObject province(const char *label, int value,
                     std::initializer_list<std::pair<const char *, int>> cities)
{
    QJsonArray children;
    for (const auto &c : cities)
        children.append(
            QJsonObject { { "label", QString::fromUtf8(c.first) }, { "value", c.second } });
    return QJsonObject { { "label", QString::fromUtf8(label) },
                         { "value", value },
                         { "children", children } };
}

// The demo instruments' shares and per-share earnings and book value (demo data, in the quote's
// currency); a fund has units and no earnings.
struct ShareRow
{
    // Matched as a whole against the inner code in shareFactsOf(); a row here wins over the
    // generated figures.
    const char *innerCode;
    double circulating; // shares
    double total;
    // Zero here or in the book value makes quoteRatios() leave out the ratio that would divide by
    // it.
    double earnings;
    double bookValue;
};
constexpr ShareRow kShares[] = {
    { "00700_XHKG", 9.25e9, 9.25e9, 20.6, 110.0 },
    { "00005_XHKG", 18.2e9, 18.2e9, 6.3, 58.0 },
    { "03988_XHKG", 83.6e9, 294.4e9, 0.72, 7.9 },
    { "00939_XHKG", 240.4e9, 250.0e9, 1.28, 12.4 },
    { "02333_XHKG", 3.1e9, 8.56e9, 1.47, 10.1 },
    { "02800_XHKG", 5.0e9, 5.0e9, 0, 0 },
    { "09999_XHKG", 1.2e9, 1.2e9, 0.04, 0.9 },
    { "AAPL_XNAS", 15.2e9, 15.2e9, 6.75, 4.4 },
    { "TSLA_XNAS", 3.2e9, 3.2e9, 3.65, 21.8 },
    { "BABA_XNYS", 2.41e9, 2.41e9, 6.9, 58.0 },
    { "KO_XNYS", 4.31e9, 4.31e9, 2.47, 6.0 },
    { "GLD_XASE", 0.31e9, 0.31e9, 0, 0 },
    { "600000_XSHG", 29.35e9, 29.35e9, 1.25, 22.0 },
    { "601633_XSHG", 6.1e9, 8.56e9, 1.36, 9.4 },
    { "600132_XSHG", 0.484e9, 0.484e9, 2.75, 2.9 },
    { "601963_XSHG", 1.9e9, 3.47e9, 1.45, 14.2 },
    { "000001_XSHE", 19.4e9, 19.4e9, 2.3, 22.0 },
    { "000625_XSHE", 8.2e9, 9.92e9, 0.78, 7.5 },
    { "000725_XSHE", 35.8e9, 37.6e9, 0.14, 3.4 },
    { "600519_XSHG", 1.256e9, 1.256e9, 59.5, 185.0 },
};

// A splitmix64 step: it spreads a small change of the input over all 64 bits and relies on
// unsigned overflow wrapping around. The same input gives the same output, so generated share
// counts and order books can be repeated.
quint64 figureMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Folds in one UTF-16 unit after another, so the order of the characters counts. Unlike qHash, it
// has no seed that differs between processes, which keeps an instrument's made-up figures the same
// after a restart.
quint64 codeHash(const QString &code)
{
    quint64 h = 1469598103934665603ull;
    for (const QChar c : code)
        h = (h ^ c.unicode()) * 1099511628211ull;
    return h;
}

// Rounds half away from zero to the given number of decimals: 2.34567 with 4 becomes 2.3457.
double rounded(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

} // namespace

// Hashes the UTF-8 bytes and returns 32 lower-case hex digits, the form in which the users' login
// and trade passwords are stored.
QString StateA::md5(const QString &text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Builds the demo data in dependency order: the instrument rows, the groups made of them, then the
// lookup maps. The users come last and refer to instruments by id in their watch lists.
StateA::StateA()
{
    // Hong Kong: traditional-character names on purpose (銀行, 長城).
    const QJsonArray hk = rows({
        { 10001, "騰訊控股", "00700", "00700_XHKG", "103", 1, 388.4, 380.2, 1, 1, -1 },
        { 10002, "滙豐控股", "00005", "00005_XHKG", "103", 1, 62.35, 62.8, 1, 0, -1 },
        { 10003, "中國銀行", "03988", "03988_XHKG", "103", 1, 3.42, 3.40, 1, 1, -1 },
        { 10004, "建設銀行", "00939", "00939_XHKG", "103", 1, 5.61, 5.52, 1, 0, -1 },
        { 10005, "長城汽車", "02333", "02333_XHKG", "103", 1, 12.86, 13.02, 1, 0, -1 },
        { 10006, "盈富基金", "02800", "02800_XHKG", "103", 1, 18.92, 18.70, 1, 0, 6 },
        { 10007, "停牌樣本", "09999", "09999_XHKG", "103", 1, 1.00, 1.00, 0, 0, -1 },
    });
    const QJsonArray hkIndex = rows({
        { 19001, "恒生指数", "HSI", "HSI_XHKG", "103", 1, 19876.5, 19790.1, 1, 0, -1 },
    });
    const QJsonArray hkHot = rows({
        { 18001, "内银股", "BK1001", "BK1001_XHKG", "103", 1, 1021.3, 1015.0, 1, 0, -1 },
    });
    const QJsonArray us = rows({
        { 20001, "苹果", "AAPL", "AAPL_XNAS", "106", 2, 227.52, 225.0, 1, 1, -1 },
        { 20002, "特斯拉", "TSLA", "TSLA_XNAS", "106", 2, 251.44, 258.1, 1, 0, -1 },
        { 20003, "阿里巴巴", "BABA", "BABA_XNYS", "105", 2, 86.7, 85.9, 1, 0, -1 },
        { 20004, "可口可乐", "KO", "KO_XNYS", "105", 2, 62.1, 62.1, 1, 0, -1 },
        { 20005, "SPDR黄金", "GLD", "GLD_XASE", "104", 2, 241.05, 240.0, 1, 0, 6 },
    });
    const QJsonArray usIndex = rows({
        { 29001, "纳斯达克综合指数", "IXIC", "IXIC_XNAS", "106", 2, 17890.2, 17812.9, 1, 0, -1 },
    });
    const QJsonArray cn = rows({
        { 30001, "浦发银行", "600000", "600000_XSHG", "101", 3, 10.52, 10.40, 1, 1, -1 },
        { 30002, "长城汽车", "601633", "601633_XSHG", "101", 3, 25.31, 25.80, 1, 0, -1 },
        { 30003, "重庆啤酒", "600132", "600132_XSHG", "101", 3, 56.78, 56.00, 1, 0, -1 },
        { 30004, "重庆银行", "601963", "601963_XSHG", "101", 3, 7.86, 7.86, 1, 0, -1 },
        { 30005, "平安银行", "000001", "000001_XSHE", "102", 3, 11.23, 11.05, 1, 1, -1 },
        { 30006, "长安汽车", "000625", "000625_XSHE", "102", 3, 13.4, 13.9, 1, 0, -1 },
        { 30007, "京东方Ａ", "000725", "000725_XSHE", "102", 3, 4.21, 4.18, 1, 0, -1 },
    });
    const QJsonArray cnIndex = rows({
        { 39001, "上证指数", "000001", "000001_XSHG", "101", 3, 3391.88, 3372.20, 1, 0, -1 },
        { 39002, "深证成指", "399001", "399001_XSHE", "102", 3, 10762.3, 10801.0, 1, 0, -1 },
        { 39003, "沪深300", "000300", "000300_XSHG", "101", 3, 3952.1, 3940.4, 1, 0, -1 },
    });
    const QJsonArray cnHot = rows({
        { 38001, "银行板块", "BK0475", "BK0475_XSHG", "101", 3, 1288.6, 1280.0, 1, 0, -1 },
        { 38002, "汽车整车", "BK1029", "BK1029_XSHG", "101", 3, 1620.4, 1633.0, 1, 0, -1 },
    });
    // The position in this list is the index appendListed() takes, one less than the group's id.
    // The A-share group uses the same rows as hot plates and as plates.
    marketGroups = {
        group(1, "港股", "HK", hk, hkHot, hkIndex, QJsonArray()),
        group(2, "美股", "US", us, QJsonArray(), usIndex, QJsonArray()),
        group(3, "A股", "CN", cn, cnHot, cnIndex, cnHot),
    };
    // The maps hold copies of the rows, so a later change to a group has to be made in both
    // places, as appendListed() does. The plate list is not walked: its rows are those of the
    // A-share hot plates, which are entered here already.
    for (const QJsonObject &g : marketGroups) {
        for (const char *list : { "stockList", "hotPlateList", "stockIndexList" }) {
            for (const QJsonValue &v : g.value(list).toArray()) {
                const QJsonObject o = v.toObject();
                m_byId.insert(o.value("id").toInteger(), o);
                m_byInnerCode.insert(o.value("innerCode").toString(), o);
            }
        }
    }
    // Sets the order of the entries in indexInfos(). The exchange suffix is needed: 000001_XSHG is
    // an index, while 000001_XSHE is a bank's share.
    mainIndexCodes = { "000001_XSHG", "399001_XSHE", "000300_XSHG" };

    // The ids are the values the instrument rows carry as "marketNo", such as "103" for the Hong
    // Kong rows.
    markets = QJsonArray {
        market("101", "上海", "SH", 3, 2),     market("102", "深圳", "SZ", 3, 2),
        market("103", "香港", "HK", 1, 5),     market("104", "美交所", "AMEX", 2, 6),
        market("105", "纽交所", "NYSE", 2, 6), market("106", "纳斯达克", "NASDAQ", 2, 6)
    };

    rates = QJsonArray {
        rate("RATE_CNY_HKD_STOCK_BUY", "1.0892"),  rate("RATE_CNY_HKD_STOCK_SELL", "1.0731"),
        rate("RATE_USD_HKD_STOCK_BUY", "7.8120"),  rate("RATE_USD_HKD_STOCK_SELL", "7.7680"),
        rate("RATE_CNH_HKD_STOCK_SELL", "1.0705"), rate("RATE_CNY_CNH_STOCK_BUY", "1.0010"),
        rate("RATE_CNY_CNH_STOCK_SELL", "0.9990")
    };

    bankTypes = QJsonArray {
        QJsonObject {
            { "id", 1 }, { "name", "中国银行（香港）" }, { "code", "012" }, { "sort", 1 } },
        QJsonObject {
            { "id", 2 }, { "name", "香港上海滙豐銀行" }, { "code", "004" }, { "sort", 2 } },
        QJsonObject { { "id", 3 }, { "name", "招商银行" }, { "code", "CMB" }, { "sort", 3 } },
        QJsonObject { { "id", 4 }, { "name", "其他银行" }, { "code", "QTYH" }, { "sort", 4 } },
    };
    // "country_code" is the dialling code the phone change sends, without "+".
    countryTypes = QJsonArray { country(86, "中国", "China", 0, "86", "86"),
                                country(852, "中国香港", "Hong Kong, China", 86, "852", "852"),
                                country(853, "中国澳门", "Macao, China", 86, "853", "853"),
                                country(1, "中国大陆", "Chinese Mainland", 86, "86", "86"),
                                country(840, "美国", "United States", 0, "1", "1") };
    provinces
        = QJsonArray { province("重庆市", 500000, { { "渝中区", 500103 }, { "江北区", 500105 } }),
                       province("广东省", 440000, { { "广州市", 440100 }, { "深圳市", 440300 } }),
                       province("香港", 810000, { { "香港島", 810100 }, { "九龍", 810200 } }) };

    notices = demoNotices();

    // The answer when no update is offered. The version route works on a copy of it, so these
    // values stay as the starting point.
    version = QJsonObject { { "hasNewVersion", "0" },
                            { "versionName", "" },
                            { "versionNo", 20209 },
                            { "forceUpdate", "0" },
                            { "url", "" } };

    DemoUser demo;
    demo.id = 1001;
    demo.futuresUserId = 7001;
    demo.email = QStringLiteral("demo@quorvex.test");
    demo.passwordMd5 = md5(demoPassword());
    demo.realName = QStringLiteral("陈大文");
    demo.mobile = QStringLiteral("91234567");
    demo.mobileType = QStringLiteral("852");
    demo.male = QStringLiteral("1");
    demo.rqstate = 1;
    demo.annualMark = QString();
    DemoTradeAccount acc;
    acc.accountNo = QStringLiteral("80012345");
    acc.tradePwdMd5 = md5(demoTradePassword());
    acc.followNo = 3;
    acc.applyId = StateB::effectFinanceId(demo.id); // its financing contract in force
    acc.expireDate = QStringLiteral("2027-06-30");
    demo.accounts = { acc };
    // These are instrument ids, one from each market group; watchListGroups() looks them up and
    // keeps this order.
    demo.watchList = { 10001, 30001, 20001 };
    demo.readNotices = demoReadNotices();
    users.append(demo);

    // A user with no trade account added and with quoteOpen at 0, next to the fully equipped one
    // above.
    DemoUser plain;
    plain.id = 1002;
    plain.email = QStringLiteral("nobody@quorvex.test");
    plain.passwordMd5 = md5(demoPassword());
    plain.realName = QStringLiteral("李小龍");
    plain.quoteOpen = 0;
    users.append(plain);
}

// Returns a pointer into the stored users, so the caller changes the user itself and not a copy.
// The address is compared without regard to case, closed users are passed over, and null means no
// open user has it.
DemoUser *StateA::userByEmail(const QString &email)
{
    for (DemoUser &u : users)
        if (!u.closed && u.email.compare(email, Qt::CaseInsensitive) == 0)
            return &u;
    return nullptr;
}

DemoUser *StateA::userById(qint64 id)
{
    for (DemoUser &u : users)
        if (u.id == id && !u.closed)
            return &u;
    return nullptr;
}

// Resolves the login session to its user. Going through userById() means that a token whose user
// has been closed since gives null, although the session entry still exists.
DemoUser *StateA::userByToken(const QString &token)
{
    if (token.isEmpty() || !sessions.contains(token))
        return nullptr;
    return userById(sessions.value(token));
}

// The counter goes up with each call, so a user can hold several sessions at once under different
// tokens: with the counter at 4, user 1001 gets "tok-1001-5".
QString StateA::openSession(qint64 userId)
{
    const QString token = QStringLiteral("tok-%1-%2").arg(userId).arg(++tokenCounter);
    sessions.insert(token, userId);
    return token;
}

// The trade session hangs on the same token and has to end with the login. A token that is not
// known changes nothing.
void StateA::closeSession(const QString &token)
{
    sessions.remove(token);
    tradeSessions.remove(token);
}

// True when the trade login was made on this token and the token belongs to the given user. An
// unknown token yields -1, which matches none of the demo users' ids.
bool StateA::tradeSessionOf(const QString &token, qint64 userId) const
{
    return tradeSessions.contains(token) && sessions.value(token, -1) == userId;
}

// Stores the code under the lower-case address, replacing an earlier one, so just the latest code
// counts. It is stored before the hook runs, so a listener may use it at once.
QString StateA::sendCode(const QString &email)
{
    emailCodes.insert(email.toLower(), nextCode);
    if (codeSent)
        codeSent(email, nextCode);
    return nextCode;
}

// A code works once: a match removes it, while a wrong try leaves it in place for another.
bool StateA::takeCode(const QString &email, const QString &code)
{
    const QString key = email.toLower();
    // The check for an empty code comes first because an address without a code also reads as an
    // empty string, and the two would compare equal.
    if (code.isEmpty() || emailCodes.value(key) != code)
        return false;
    emailCodes.remove(key);
    return true;
}

// Points at the row inside the map, or is null for an unknown id. Do not keep the pointer across
// appendListed(), which can replace or move entries.
const QJsonObject *StateA::instrumentById(qint64 id) const
{
    auto it = m_byId.constFind(id);
    return it == m_byId.cend() ? nullptr : &*it;
}

const QJsonObject *StateA::instrumentByInnerCode(const QString &innerCode) const
{
    auto it = m_byInnerCode.constFind(innerCode);
    return it == m_byInnerCode.cend() ? nullptr : &*it;
}

// Adds instruments to one market at run time. The group is a position in marketGroups (0 Hong
// Kong, 1 US, 2 A-shares) and is not range-checked. An id or inner code that is listed already
// gets a second list entry, while the maps keep the newer row.
void StateA::appendListed(int group, const QJsonArray &instruments)
{
    QJsonObject &g = marketGroups[group];
    // toArray() returns a copy, which is why the extended list has to be put back into the group
    // after the loop.
    QJsonArray list = g.value("stockList").toArray();
    for (const QJsonValue &v : instruments) {
        const QJsonObject o = v.toObject();
        list.append(o);
        m_byId.insert(o.value("id").toInteger(), o);
        m_byInnerCode.insert(o.value("innerCode").toString(), o);
    }
    g.insert("stockList", list);
}

// Counts the share lists alone, without indexes and plates: the constructor's data gives 7 + 5 + 7
// = 19 before anything is appended.
int StateA::listedCount() const
{
    int count = 0;
    for (const QJsonObject &g : marketGroups)
        count += int(g.value("stockList").toArray().size());
    return count;
}

QJsonArray StateA::stockIndexData() const
{
    QJsonArray out;
    // Taken by value on purpose: the rows are priced in this copy. Writing today's prices into
    // marketGroups would mix them with the listed ones.
    for (QJsonObject g : marketGroups) {
        for (const char *key : { "stockList", "hotPlateList", "stockIndexList", "plateList" }) {
            const QLatin1String list(key);
            QJsonArray rows;
            for (const QJsonValue &v : g.value(list).toArray())
                rows.append(listRow(v.toObject()));
            g.insert(list, rows);
        }
        out.append(g);
    }
    return out;
}

// Gives the last price and previous close of the day, from the stream if it has a quote for the
// code and from the computed series otherwise. Empty means the code is neither listed nor a held
// instrument.
std::optional<StateA::DayFigures> StateA::dayFigures(const QString &innerCode) const
{
    // As the snapshot (tickData) takes them.
    if (streamState) {
        if (const std::optional<QuoteServer::State> live = streamState(innerCode))
            return DayFigures { live->price, live->preClose };
    }
    const std::optional<MarketSeries> series = seriesOf(innerCode);
    if (!series)
        return std::nullopt;
    const int steps = stepType(innerCode);
    // Traded instruments are put on their market's price steps; an index or plate, with step type
    // 0, keeps its computed level.
    const auto priced = [steps](double v) { return steps > 0 ? onStep(steps, v) : v; };
    return DayFigures { priced(series->lastClose()), priced(series->preClose()) };
}

// Finds the share counts and per-share figures in three stages: no result for indexes and unknown
// codes, the fixed table for the demo instruments, and generated figures for the others. The
// generated ones depend on the code and its listed prices, so they do not change from call to
// call.
std::optional<StateA::ShareFacts> StateA::shareFactsOf(const QString &innerCode) const
{
    // Indexes and plates have no shares; neither has a code the peer does not know.
    if (marketTypeOf(innerCode) == 0 || stepType(innerCode) == 0)
        return std::nullopt;
    for (const ShareRow &r : kShares) {
        if (innerCode == QLatin1String(r.innerCode))
            return ShareFacts { qint64(r.circulating), qint64(r.total), r.earnings, r.bookValue };
    }
    // Any other (the made-up lists): its own counts and ratios from its code and its listed
    // close, a fund's (stockType 6) without earnings.
    const quint64 h = figureMix(codeHash(innerCode));
    // If no close above zero is found, the earnings and book value below keep their defaults and
    // just the share counts are filled.
    double close = 0;
    bool fund = false;
    if (const QJsonObject *s = instrumentByInnerCode(innerCode)) {
        close = s->value("closePrice").toDouble();
        fund = s->value("stockType").toInt(-1) == 6;
    } else if (const auto held = StateB::heldInstrument(innerCode)) {
        close = held->preClose;
    }
    ShareFacts f;
    f.total = qint64(2 + h % 398) * 50'000'000; // 0.1 to 20 billion
    // The total is a multiple of 50 million, so dividing by 100 first loses nothing. A total of
    // 100 million with a remainder of 5 gives 60 percent, 60 million; the largest remainder, 45,
    // gives the whole total. Each figure uses its own bits of the hash, so they do not move
    // together.
    f.circulating = f.total / 100 * qint64(55 + (h >> 12) % 46); // 55 to 100 %
    if (!fund && close > 0) {
        f.earnings = rounded(close / double(6 + (h >> 20) % 35), 3); // a PE of 6 to 40
        f.bookValue = rounded(close / (0.5 + double((h >> 28) % 40) / 10.0), 3); // PB 0.5 to 4.4
    }
    return f;
}

// Returns the usual volume up to this moment of the day, the divisor of the volume ratio.
// Computing it needs a whole series, so the result is cached per instrument and reused while the
// key below stays the same.
double StateA::usualVolumeSoFar(const QString &innerCode) const
{
    const MarketCalendar calendar = calendarOf(innerCode);
    const MarketCalendar::Point p = calendar.pointAt(marketNow());
    const QMap<qint64, qint64> tape
        = streamedVolume ? streamedVolume(innerCode) : QMap<qint64, qint64>();
    // The key changes with the trading day, with each minute begun, and when the streamed tape
    // gains an entry. More volume within the tape's last entry does not change it, so repeated
    // quotes inside a minute are served from the cache.
    const QString key = QStringLiteral("%1 %2 %3 %4")
                            .arg(p.day.toJulianDay())
                            .arg(calendar.minutesBegun(p))
                            .arg(tape.size())
                            .arg(tape.isEmpty() ? 0 : tape.lastKey());
    if (const auto it = m_usualVolume.constFind(innerCode);
        it != m_usualVolume.constEnd() && it->key == key)
        return it->volume;
    const std::optional<MarketSeries> series = seriesOf(innerCode);
    // An unknown instrument gives 0, which is cached too and makes quoteRatios() leave the volume
    // ratio out.
    const double volume = series ? series->usualVolumeSoFar(5) : 0;
    m_usualVolume.insert(innerCode, UsualVolume { key, volume });
    return volume;
}

// Derives the ratios from a finished quote, whether it came from the stream or was computed. A
// ratio whose inputs are missing or zero gets no key at all, so a reader has to expect absent
// keys. Without volume, the volume ratio and the turnover ratio are left out.
QJsonObject StateA::quoteRatios(const QString &innerCode, const QuoteServer::State &q,
                                bool withVolume) const
{
    QJsonObject out;
    const double last = q.price;
    if (q.preClose > 0 && q.high >= q.low && q.low > 0)
        out.insert("QAmplitude", rounded((q.high - q.low) / q.preClose * 100, 4));
    // Sums the five levels of each side, counting negative sizes as zero. Bids of 600 against asks
    // of 400 give (600 - 400) / 1000, a rate of 20 percent; an empty book gives no rate.
    qint64 bids = 0, asks = 0;
    for (int i = 0; i < 5; ++i) {
        bids += std::max<qint64>(0, q.bidQty[i]);
        asks += std::max<qint64>(0, q.askQty[i]);
    }
    if (bids + asks > 0 && !isIndex(innerCode))
        out.insert("QEntrustRate", rounded(double(bids - asks) / double(bids + asks) * 100, 4));
    if (withVolume) {
        const double usual = usualVolumeSoFar(innerCode);
        if (usual > 0)
            out.insert("QVolRatio", rounded(double(q.totalQty) / usual, 4));
    }
    // Indexes and plates end here, with at most the amplitude and the volume ratio.
    const std::optional<ShareFacts> shares = shareFactsOf(innerCode);
    if (!shares)
        return out;
    out.insert("QCirculationAmount", shares->circulating);
    out.insert("QTotalShares", shares->total);
    if (withVolume && shares->circulating > 0)
        out.insert("QTurnoverRatio",
                   rounded(double(q.totalQty) / double(shares->circulating) * 100, 4));
    if (last > 0) {
        // The value uses all shares, while the turnover ratio above uses the circulating ones.
        out.insert("QMarketValue", rounded(double(shares->total) * last, 2));
        if (shares->earnings > 0)
            out.insert("QPeRate", rounded(last / shares->earnings, 4));
        if (shares->bookValue > 0)
            out.insert("QDynPbRate", rounded(last / shares->bookValue, 4));
    }
    return out;
}

// Puts the day's prices into a row. The parameter is a copy, so the stored row keeps its listed
// prices, from which seriesAt() starts. A row without day figures comes back as it was passed in.
QJsonObject StateA::listRow(QJsonObject instrument) const
{
    const std::optional<DayFigures> day
        = dayFigures(instrument.value(QLatin1String("innerCode")).toString());
    if (!day)
        return instrument;
    const double change = day->last - day->preClose;
    instrument.insert("lastPrice", day->last);
    instrument.insert("closePrice", day->preClose);
    instrument.insert("riseNum", std::round(change * 1000.0) / 1000.0);
    instrument.insert("risePercent",
                      day->preClose == 0 ? 0 : std::round(change / day->preClose * 10000) / 100);
    return instrument;
}

QJsonObject StateA::selectLists() const
{
    return QJsonObject { { "banktype", bankTypes }, { "countrytype", countryTypes } };
}

// Builds one snapshot object per known code, in the order asked. Unknown codes are skipped, so the
// result can be shorter than the request and has to be matched by "ContractNo1", not by position.
// Both price sources fill the same quote structure, and everything after that treats them alike.
QJsonArray StateA::tickData(const QStringList &innerCodes) const
{
    QJsonArray out;
    for (const QString &codeText : innerCodes) {
        const int type = marketTypeOf(codeText);
        if (type == 0)
            continue;
        const int steps = stepType(codeText);
        // An index or a plate has no book and its turnover is its constituents' money.
        const bool index = isIndex(codeText);
        // The snapshot is where the stream stands; before its first quote, where the day's
        // history stands at this moment.
        const std::optional<QuoteServer::State> live
            = streamState ? streamState(codeText) : std::nullopt;
        QuoteServer::State q;
        double pre = 0;
        if (live) {
            q = *live;
            pre = q.preClose;
        } else if (const std::optional<MarketSeries> series = seriesOf(codeText)) {
            // The previous close on the market's steps, as the stream has it; the open, high and
            // low those of the day's minutes so far, as its bars have them.
            pre = steps > 0 ? onStep(steps, series->preClose()) : series->preClose();
            // The open, high, low, close and totals all come from these bars; first() and last()
            // need at least one of them.
            const QList<SeriesBar> minutes = series->minutesOfDay();
            const int bookType = steps > 0 ? steps : 3;
            q.preClose = pre;
            q.open = steps > 0 ? onStep(steps, minutes.first().open) : minutes.first().open;
            q.price = steps > 0 ? onStep(steps, minutes.last().close) : minutes.last().close;
            // Starting from the last price keeps it inside the range, whatever the bars say after
            // rounding to steps.
            q.high = q.low = q.price;
            for (const SeriesBar &m : minutes) {
                q.high = std::max(q.high, m.high);
                q.low = std::min(q.low, m.low);
                q.totalQty += m.volume;
                // A bar without an amount counts as its volume at its close: 200 shares at 10 add
                // 2000.
                q.turnover += m.amount > 0 ? m.amount : m.close * double(m.volume);
            }
            if (steps > 0) {
                q.high = onStep(steps, q.high);
                q.low = onStep(steps, q.low);
            }
            // The book a step apart on each side of the last price, its sizes as the stream's
            // (1 to 99 lots a level), the same for the instrument all through the minute; none
            // for an index.
            const MarketCalendar::Point p = series->point();
            // The seed combines the code, the day and the minute. The day is shifted up by 20 bits
            // so that it does not overlap the minute number.
            quint64 sizes = figureMix(codeHash(codeText) ^ (quint64(p.day.toJulianDay()) << 20)
                                      ^ quint64(series->minutesStarted()));
            // Each call advances the shared state, so the sizes depend on the order of calls: the
            // bid, then the ask, level by level. A remainder of 41 gives 42 lots, a size of 4200.
            const auto lots = [&sizes] {
                sizes = figureMix(sizes);
                return qint64(1 + sizes % 99) * 100;
            };
            double bid = q.price, ask = q.price;
            for (int i = 0; i < 5 && !index; ++i) {
                // Both prices carry over from level to level: the first lies one step from the
                // last price, the fifth five steps.
                bid = nextStep(bookType, bid, false);
                ask = nextStep(bookType, ask, true);
                q.bidPrice[i] = bid;
                q.askPrice[i] = ask;
                q.bidQty[i] = lots();
                q.askQty[i] = lots();
            }
            // The time of the last trade: now in session, else the close of the last minute.
            q.time = p.open ? marketNow() : minutes.last().end;
        } else {
            continue;
        }
        const double last = q.price;
        // For an index these stay empty, and bestBidAsk() reads an empty side as no book.
        QJsonArray bidP, bidQ, askP, askQ;
        for (int i = 0; i < 5 && !index; ++i) {
            bidP.append(q.bidPrice[i]);
            askP.append(q.askPrice[i]);
            bidQ.append(q.bidQty[i]);
            askQ.append(q.askQty[i]);
        }
        QJsonObject t;
        t.insert("ContractNo1", codeText);
        t.insert("TAPIDTSTAMP", q.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
        t.insert("QOpeningPrice", q.open);
        t.insert("QLastPrice", last);
        t.insert("QHighPrice", q.high);
        t.insert("QLowPrice", q.low);
        t.insert("QTotalQty", q.totalQty);
        // The average is the day's average price (an index's its average level).
        t.insert("QTotalTurnover", index ? constituentsTurnover(q.turnover) : q.turnover);
        // Divides the quote's own turnover, not the constituents' money, so an index's average
        // stays on the scale of its level. Before any volume the last price stands in.
        t.insert("QAveragePrice", q.totalQty > 0 ? q.turnover / double(q.totalQty) : last);
        t.insert("QBidPrice", bidP);
        t.insert("QBidQty", bidQ);
        t.insert("QAskPrice", askP);
        t.insert("QAskQty", askQ);
        t.insert("QChangeRate", std::round((last - pre) / pre * 10000) / 100);
        t.insert("QChangeValue", last - pre);
        t.insert("QPreClosingPrice", pre);
        t.insert("QMoneyType", currencyOfType(type));
        // Ten percent either way, rounded to cents as in limitPrices(). Other markets send 0.
        t.insert("QLimitUpPrice", type == 3 ? std::round(pre * 110) / 100 : 0.0);
        t.insert("QLimitDownPrice", type == 3 ? std::round(pre * 90) / 100 : 0.0);
        // Imitates a snapshot without an order book: the four book keys stay but hold empty
        // arrays, and the total volume is removed.
        if (tickWithoutBooks) {
            for (const char *key : { "QBidPrice", "QBidQty", "QAskPrice", "QAskQty" })
                t.insert(QLatin1String(key), QJsonArray());
            t.remove("QTotalQty");
            // The quote itself has to be cleared as well, because quoteRatios() reads it and would
            // otherwise still work out an entrust rate from the hidden sizes.
            for (int i = 0; i < 5; ++i)
                q.bidQty[i] = q.askQty[i] = 0;
        }
        // The ratios, shares and values follow from the figures above.
        const QJsonObject ratios = quoteRatios(codeText, q, !tickWithoutBooks);
        for (auto it = ratios.begin(); it != ratios.end(); ++it)
            t.insert(it.key(), it.value());
        out.append(t);
    }
    return out;
}

// Answers with the main indexes in their fixed order, leaving out a code that is not listed. The
// figures come through listRow(), so they agree with those in the market lists.
QJsonArray StateA::indexInfos() const
{
    QJsonArray out;
    for (const QString &c : mainIndexCodes) {
        const QJsonObject *s = instrumentByInnerCode(c);
        if (!s)
            continue;
        const QJsonObject row = listRow(*s);
        out.append(QJsonObject { { "code", c },
                                 { "lastPrice", row.value("lastPrice") },
                                 { "changeValue", row.value("riseNum") },
                                 { "changeRate", row.value("risePercent") } });
    }
    return out;
}

namespace {
// Shared by the whole process, not held per StateA. While it is invalid, as at the start, the demo
// day follows the clock.
QDate s_fixedDemoDay;
} // namespace

// The fixed day if one is set, and otherwise today or the nearest trading day before it: on an
// ordinary Sunday the loop steps back to Friday.
QDate StateA::demoDay()
{
    if (s_fixedDemoDay.isValid())
        return s_fixedDemoDay;
    QDate day = kit::Clock::now().date();
    while (!MarketCalendar::isTradingDay(day))
        day = day.addDays(-1);
    return day;
}

// An invalid date takes the fixed day away and returns to the clock. The day is not checked to be
// a trading day.
void StateA::setDemoDay(const QDate &day) { s_fixedDemoDay = day; }

// The time at which quotes and series are computed. If the fixed day is today, the real time runs
// on; on any other date the moment is pinned, so repeated calls give the same answer.
QDateTime StateA::marketNow()
{
    const QDateTime now = kit::Clock::now();
    if (s_fixedDemoDay.isValid() && now.date() != s_fixedDemoDay)
        // Early the next morning: every market's day (a US one runs past midnight) is over.
        return QDateTime(s_fixedDemoDay.addDays(1), QTime(6, 0), Qt::LocalTime);
    return now;
}

// Looks in the lists first, then among the held instruments. The result 0 means an unknown code,
// and tickData() and shareFactsOf() skip such codes by it.
int StateA::marketTypeOf(const QString &innerCode) const
{
    if (const QJsonObject *s = instrumentByInnerCode(innerCode))
        return s->value("type").toInt();
    const std::optional<StateB::HeldInstrument> held = StateB::heldInstrument(innerCode);
    return held ? held->type : 0;
}

// Chooses the trading hours. A listed instrument uses its own period text, which may be an
// override, and falls back to its market's hours if that text gives no calendar. An unlisted one
// goes by the exchange suffix, with the US hours for anything that is not Hong Kong, Shanghai or
// Shenzhen.
MarketCalendar StateA::calendarOf(const QString &innerCode) const
{
    const QJsonObject *s = instrumentByInnerCode(innerCode);
    if (!s) {
        // Not listed (a held instrument only): its market by its exchange.
        if (innerCode.endsWith(QLatin1String("_XHKG")))
            return MarketCalendar::ofType(1);
        const bool aShare = innerCode.endsWith(QLatin1String("_XSHG"))
            || innerCode.endsWith(QLatin1String("_XSHE"));
        return MarketCalendar::ofType(aShare ? 3 : 2);
    }
    if (auto own = MarketCalendar::fromPeriods(tradingPeriods(s->value("id").toInteger())))
        return *own;
    return MarketCalendar::ofType(s->value("type").toInt());
}

std::optional<MarketSeries> StateA::seriesOf(const QString &innerCode) const
{
    return seriesAt(innerCode, marketNow());
}

// Gathers all that a series needs for one instrument as of a given moment and returns nothing for
// an unknown code. The series is built anew on each call, so callers that need several figures
// should take them from one series.
std::optional<MarketSeries> StateA::seriesAt(const QString &innerCode, const QDateTime &asOf) const
{
    SeriesInput in;
    // The listed close and last price are the anchor day's: the walk of every other day
    // follows from them. A held instrument the list does not carry walks from its demo prices
    // the same way, so its days roll as a listed one's do.
    if (const QJsonObject *s = instrumentByInnerCode(innerCode)) {
        // The id is the seed, so an instrument gets the same series input again after a restart,
        // and two instruments with equal prices still differ.
        in.seed = s->value("id").toInteger();
        in.anchorPreClose = s->value("closePrice").toDouble();
        in.anchorClose = s->value("lastPrice").toDouble();
    } else if (const auto held = StateB::heldInstrument(innerCode)) {
        in.seed = held->id;
        in.anchorPreClose = held->preClose;
        in.anchorClose = held->close;
    } else {
        return std::nullopt;
    }
    in.innerCode = innerCode;
    in.calendar = calendarOf(innerCode);
    in.anchorDay = MarketSeries::anchorDay();
    in.asOf = asOf;
    in.marketType = stepType(innerCode);
    // Both hooks are optional. Where they are set, the series also receives what the stream has
    // traded, so that history and live quotes can be brought together.
    if (streamedVolume)
        in.streamed = streamedVolume(innerCode);
    if (streamedMinutes)
        in.streamedBars = streamedMinutes(innerCode);
    return MarketSeries(std::move(in));
}

// Returns the market type whose price steps apply. Zero means that no steps apply and covers two
// cases: a listed index or plate, and a code that is not known at all. The group lists are
// searched on each call, so instruments added later are handled too.
int StateA::stepType(const QString &innerCode) const
{
    const QJsonObject *s = instrumentByInnerCode(innerCode);
    if (!s)
        return marketTypeOf(innerCode);
    // Indexes and plates are no traded prices: no steps.
    for (const QJsonObject &g : marketGroups) {
        for (const char *list : { "stockIndexList", "hotPlateList", "plateList" }) {
            for (const QJsonValue &v : g.value(QLatin1String(list)).toArray()) {
                if (v.toObject().value("innerCode").toString() == innerCode)
                    return 0;
            }
        }
    }
    return s->value("type").toInt();
}

// The listing test is needed because stepType() also returns 0 for unknown codes.
bool StateA::isIndex(const QString &innerCode) const
{
    return instrumentByInnerCode(innerCode) && stepType(innerCode) == 0;
}

// Asks the live price first and falls back to the last close of the series. Here an index is
// rounded too, on the steps of type 3, while dayFigures() leaves it unrounded.
std::optional<double> StateA::lastPrice(const QString &innerCode) const
{
    if (livePrice) {
        if (const std::optional<double> live = livePrice(innerCode))
            return live;
    }
    if (const std::optional<MarketSeries> series = seriesOf(innerCode))
        return onStep(stepType(innerCode) > 0 ? stepType(innerCode) : 3, series->lastClose());
    return std::nullopt;
}

qint64 StateA::dayVolume(const QString &innerCode) const
{
    const std::optional<MarketSeries> series = seriesOf(innerCode);
    return series ? series->dayVolume() : 0;
}

// Follows the same order of sources as dayFigures(), so limits and snapshots start from the same
// previous close.
std::optional<double> StateA::previousClose(const QString &innerCode) const
{
    if (streamState) {
        if (const std::optional<QuoteServer::State> live = streamState(innerCode))
            return live->preClose;
    }
    const std::optional<MarketSeries> series = seriesOf(innerCode);
    if (!series)
        return std::nullopt;
    const int steps = stepType(innerCode);
    return steps > 0 ? onStep(steps, series->preClose()) : series->preClose();
}

// Returns the lower limit first and the upper one second, for Shanghai and Shenzhen codes. A
// previous close of 10.40 gives 9.36 and 11.44. No value means that no limits apply or that there
// is no previous close above zero to work from.
std::optional<std::pair<double, double>> StateA::limitPrices(const QString &innerCode) const
{
    if (!innerCode.endsWith(QLatin1String("_XSHG")) && !innerCode.endsWith(QLatin1String("_XSHE")))
        return std::nullopt;
    const double preClose = previousClose(innerCode).value_or(0);
    if (preClose <= 0)
        return std::nullopt;
    return std::make_pair(std::round(preClose * 90) / 100, std::round(preClose * 110) / 100);
}

// Returns the best bid and then the best ask. The live book comes first; without one, the first
// level of a snapshot is used. Indexes, unknown codes and snapshots with their books switched off
// give no value.
std::optional<std::pair<double, double>> StateA::bestBidAsk(const QString &innerCode) const
{
    if (liveBook) {
        if (auto book = liveBook(innerCode))
            return book;
    }
    const QJsonArray rows = tickData({ innerCode });
    if (rows.isEmpty())
        return std::nullopt;
    const QJsonObject tick = rows.first().toObject();
    const QJsonArray bids = tick.value("QBidPrice").toArray();
    const QJsonArray asks = tick.value("QAskPrice").toArray();
    if (bids.isEmpty() || asks.isEmpty())
        return std::nullopt;
    return std::make_pair(bids.first().toDouble(), asks.first().toDouble());
}

// Returns one object per bar, its fields packed into a single text by barText(). An unknown code
// gives an empty array.
QJsonArray StateA::klineData(const QString &innerCode, int klineType, int limit) const
{
    QJsonArray out;
    const std::optional<MarketSeries> series = seriesOf(innerCode);
    if (!series)
        return out;
    // A negative limit becomes 0 and anything above 200 is cut to 200. The three long types are
    // then passed on in days: 168 / 24 is 7 and 720 / 24 is 30.
    limit = std::clamp(limit, 0, 200);
    // 24, 168 and 720 are days, weeks and months; anything else is minutes.
    const QList<SeriesBar> bars = klineType == 24 || klineType == 168 || klineType == 720
        ? series->daily(klineType / 24, limit)
        : series->intraday(klineType <= 0 ? 1 : klineType, limit);
    const int type = stepType(innerCode);
    for (const SeriesBar &bar : bars)
        out.append(QJsonObject { { "strkline", barText(bar, type) } });
    return out;
}

// Unlike klineData(), this packs the whole day into the text of one object, together with the
// previous close.
QJsonArray StateA::minuteData(const QString &innerCode) const
{
    QJsonArray out;
    const std::optional<MarketSeries> series = seriesOf(innerCode);
    if (!series)
        return out;
    out.append(QJsonObject {
        { "strkline",
          minuteText(series->minutesOfDay(), series->preClose(), stepType(innerCode)) } });
    return out;
}

// An override wins, even for an id that is not listed. Since calendarOf() reads the periods
// through this method, an override changes the computed quotes and charts as well as the text sent
// out.
QString StateA::tradingPeriods(qint64 instrumentId) const
{
    if (const auto it = tradingPeriodsOverride.constFind(instrumentId);
        it != tradingPeriodsOverride.constEnd())
        return *it;
    const QJsonObject *s = instrumentById(instrumentId);
    if (!s)
        return QString();
    return MarketCalendar::periodsOfType(s->value("type").toInt());
}

// Prices the user's watched instruments in the user's own order and drops ids that are no longer
// found. The answer has two groups: type 3 with the list, and type 1, which stays empty.
QJsonArray StateA::watchListGroups(const DemoUser &user) const
{
    QJsonArray list;
    for (qint64 id : user.watchList) {
        const QJsonObject *s = instrumentById(id);
        if (!s)
            continue;
        QJsonObject e = listRow(*s);
        e.remove("tradeState");
        // listRow() carries the null type over from the stored row; in this answer it is sent as
        // the number 0.
        if (e.value("stockType").isNull())
            e.insert("stockType", 0);
        list.append(e);
    }
    QJsonArray groups;
    groups.append(QJsonObject { { "type", 3 }, { "list", list } });
    groups.append(QJsonObject { { "type", 1 }, { "list", QJsonArray() } });
    return groups;
}

// Filters, sorts and then cuts out the page, in that order, so start counts within the filtered
// list. State 1 keeps the read notices, 2 the unread ones, and any other value both; notices the
// user deleted are left out in each case.
QJsonArray StateA::noticeList(const DemoUser &user, int start, int size, int state) const
{
    QJsonArray listed;
    for (const DemoNotice &n : notices) {
        if (user.deletedNotices.contains(n.id))
            continue;
        const bool read = user.readNotices.contains(n.id);
        if ((state == 1 && !read) || (state == 2 && read))
            continue;
        listed.append(QJsonObject { { "id", n.id },
                                    { "noticeName", n.name },
                                    { "noticeContent", n.content },
                                    { "createtime", n.createtime },
                                    { "isRead", read ? 1 : 0 } });
    }
    // The page of the list newest first.
    listed = newestFirst(listed, { QStringLiteral("createtime") });
    // With start 20 and size 10 this takes entries 20 to 29, or fewer at the end of the list; a
    // start past the end gives an empty page. The start must not be negative.
    QJsonArray out;
    for (qsizetype i = start; i < listed.size() && out.size() < size; ++i)
        out.append(listed.at(i));
    return out;
}

} // namespace peer
