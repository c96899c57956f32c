/*
 * Fills the peer's three market lists with made-up instruments until a wanted total is reached.
 * The shortfall is split by market, and each row is worked out from its index alone, with no
 * random source, so the same shortfall gives the same rows. Rows are gathered per market and
 * handed to the state in one append each.
 */
#include "synthetic_instruments.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "price_steps.h"
#include "state_a.h"

namespace peer {

namespace {

// At this cap Hong Kong gets at most 90,000 rows, so its codes end at 99999 and keep five digits,
// and n * 7919 in row() stays within an int.
constexpr int kMaxTotal = 200000;

// Name parts; the Hong Kong list uses the traditional forms.
const char *const kSimplified[] = { "华夏", "东方", "长江", "新兴", "恒通", "金融", "国际",
                                    "科技", "能源", "医药", "电气", "银行", "证券", "汽车",
                                    "传媒", "环球", "实业", "控股", "海运", "地产" };
// Must keep the length and order of kSimplified: kParts is taken from that array and indexes both.
const char *const kTraditional[] = { "華夏", "東方", "長江", "新興", "恆通", "金融", "國際",
                                     "科技", "能源", "醫藥", "電氣", "銀行", "證券", "汽車",
                                     "傳媒", "環球", "實業", "控股", "海運", "地產" };
constexpr int kParts = int(std::size(kSimplified));

QString nameOf(int n, bool traditional)
{
    const char *const *parts = traditional ? kTraditional : kSimplified;
    const int a = n % kParts;
    // The shift by n / kParts gives a new partner on each round of 20: n = 25 takes parts 5 and 7.
    // From n = 400 the pairs repeat, with 1 added to the name.
    const int b = (n / kParts + a + 1) % kParts;
    QString name = QString::fromUtf8(parts[a]) + QString::fromUtf8(parts[b]);
    // A number keeps names apart once every pair is taken.
    if (n >= kParts * kParts)
        name += QString::number(n / (kParts * kParts));
    return name;
}

QString usCode(int n)
{
    QString code = QStringLiteral("Q");
    for (int i = 0; i < 4; ++i) {
        // Inserting right after the Q pushes earlier letters along, so the lowest base-26 digit
        // ends up last: 27 gives QAABB.
        code.insert(1, QChar(u'A' + n % 26));
        n /= 26;
    }
    return code;
}

QJsonObject row(qint64 id, const QString &name, const QString &code, const QString &innerCode,
                const char *marketNo, int type, int n)
{
    // Prices on the market's steps, as an exchange quotes them.
    const double close = onStep(type, 5 + (n * 7919 % 49000) / 100.0);
    // Moves the price between -2 % and +2 % of the close before stepping; the rise is then taken
    // from the stepped prices, so the row agrees with itself.
    const double last = onStep(type, close * (1 + ((n % 21) - 10) / 500.0));
    const double riseNum = std::round((last - close) * 1000.0) / 1000.0;
    QJsonObject o;
    o.insert("id", id);
    o.insert("name", name);
    o.insert("code", code);
    o.insert("innerCode", innerCode);
    o.insert("marketNo", QString::fromLatin1(marketNo));
    o.insert("type", type);
    o.insert("lastPrice", last);
    o.insert("closePrice", close);
    o.insert("riseNum", riseNum);
    o.insert("risePercent", std::round(riseNum / close * 10000.0) / 100.0);
    o.insert("state", 1);
    o.insert("modifyTime", qint64(1765700000000) + id);
    o.insert("tradeState", n % 3 == 0 ? 1 : 0);
    o.insert("stockType", QJsonValue());
    return o;
}

} // namespace

int addSyntheticInstruments(StateA &state, int total)
{
    const int wanted = std::min(total, kMaxTotal) - state.listedCount();
    if (wanted <= 0)
        return 0;
    // Hong Kong 45 %, A shares 35 %, US 20 %.
    const int hk = wanted * 45 / 100;
    const int cn = wanted * 35 / 100;
    // US takes what integer division leaves over, so the parts add up to the shortfall: 101 splits
    // into 45, 35 and 21.
    const int us = wanted - hk - cn;
    QJsonArray hkList, usList, cnList;
    for (int i = 0; i < hk; ++i) {
        const QString code = QString::number(10000 + i).rightJustified(5, u'0');
        hkList.append(row(1000000 + i, nameOf(i, true), code, code + QStringLiteral("_XHKG"),
                          "103", 1, i));
    }
    for (int i = 0; i < us; ++i) {
        static const char *const markets[] = { "106", "105", "104" };
        static const char *const suffixes[] = { "_XNAS", "_XNYS", "_XASE" };
        const QString code = usCode(i);
        usList.append(row(2000000 + i, nameOf(i + 7, i % 5 == 0), code,
                          code + QString::fromLatin1(suffixes[i % 3]), markets[i % 3], 2, i));
    }
    for (int i = 0; i < cn; ++i) {
        const bool shanghai = i % 2 == 0;
        const QString code = QString::number((shanghai ? 610000 : 200000) + i / 2);
        cnList.append(row(3000000 + i, nameOf(i + 3, i % 10 == 0), code,
                          code + (shanghai ? QStringLiteral("_XSHG") : QStringLiteral("_XSHE")),
                          shanghai ? "101" : "102", 3, i));
    }
    state.appendListed(0, hkList);
    state.appendListed(1, usList);
    state.appendListed(2, cnList);
    return hk + us + cn;
}

} // namespace peer
