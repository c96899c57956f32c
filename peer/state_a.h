#pragma once
// What the test peer knows about users, sessions, reference data, notices and quotes: the
// state behind its configuration, reference-data, login, settings, notice, market-data and
// watch-list routes. Plain data with a few look-ups; the routes change it in place.

#include <QHash>
#include <QJsonArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QMap>
#include <functional>
#include <optional>

#include "market_series.h"
#include "quote_server.h"

namespace peer {

struct DemoTradeAccount
{
    QString accountNo;
    QString accountType = QStringLiteral("3");
    QString status = QStringLiteral("1");
    QString statusStr = QStringLiteral("正常");
    QString tradePwdMd5;
    int accountCate = 1;
    int followNo = 0;
    qint64 applyId = 0;
    int expireRemind = 0;
    QString expireDate;
};

struct DemoUser
{
    qint64 id = 0;
    qint64 futuresUserId = 0;
    QString email;
    QString passwordMd5;
    QString realName;
    QString mobile;
    QString mobileType;
    QString male;
    int grantLoginState = 0;
    int organUserType = 0;
    int rqstate = 0;
    int algorithmState = 0;
    int annualState = 0;
    QString annualMark;
    int state = 1;
    // Quote rights: 2 or 3 grant real-time quotes.
    int quoteOpen = 2;
    bool closed = false;
    QList<DemoTradeAccount> accounts;
    // Watch list (instrument ids), newest last.
    QList<qint64> watchList;
    QSet<qint64> readNotices;
    QSet<qint64> deletedNotices;
};

struct DemoNotice
{
    qint64 id = 0;
    QString name;
    QString content;
    QString createtime;
};

class StateA
{
public:
    StateA();

    // The demo users' login and trade passwords (digests are kept, not the texts).
    static QString demoPassword() { return QStringLiteral("Demo1234"); }
    static QString demoTradePassword() { return QStringLiteral("Trade888"); }
    static QString md5(const QString &text);

    DemoUser *userByEmail(const QString &email);
    DemoUser *userById(qint64 id);
    // The user of a session token, or null for an unknown or empty token.
    DemoUser *userByToken(const QString &token);
    QString openSession(qint64 userId);
    void closeSession(const QString &token);

    // E-mails a code: remembers and returns it. Codes are 6 digits, fixed unless changed.
    QString sendCode(const QString &email);
    // True when `code` is the last code e-mailed to `email`; a matching code is used up.
    bool takeCode(const QString &email, const QString &code);

    const QJsonObject *instrumentById(qint64 id) const;
    const QJsonObject *instrumentByInnerCode(const QString &innerCode) const;
    // The trading day the minute and K-line data end on: the last weekday up to today, unless
    // fixed (the tests fix it to the day their clock shows).
    static QDate demoDay();
    static void setDemoDay(const QDate &day);
    // The moment the market data stand at: now (kit::Clock), or the close of a fixed demo day
    // that is not today.
    static QDateTime marketNow();
    // The trading sessions of an instrument (its own periods, else its market's).
    MarketCalendar calendarOf(const QString &innerCode) const;
    // The market of an instrument (1 Hong Kong, 2 US, 3 A-shares): a listed one's type, else a
    // held demo instrument's; 0 for a code the peer does not know.
    int marketTypeOf(const QString &innerCode) const;
    // An instrument's market history as of `marketNow()`, a listed one's or a held demo
    // instrument's that the list does not carry; nothing for an unknown code.
    std::optional<MarketSeries> seriesOf(const QString &innerCode) const;
    // The same history as of `asOf` (a moment before the peer's): its days are the same
    // whenever they are asked for, with what the quote stream traded in them.
    std::optional<MarketSeries> seriesAt(const QString &innerCode, const QDateTime &asOf) const;
    // The last price of an instrument: the stream's, else where its history stands now.
    std::optional<double> lastPrice(const QString &innerCode) const;
    // The market whose price steps an instrument's prices lie on (its type); 0 for an index or
    // a plate, and for a code the peer does not know.
    int stepType(const QString &innerCode) const;
    // True for a listed index or plate: no one trades it, so its quote has no book, no trade of
    // its own and no 委比, and its turnover is its constituents' money (constituentsTurnover).
    bool isIndex(const QString &innerCode) const;
    // The last trading day's volume so far: the snapshot's, the daily bar's and the stream's.
    qint64 dayVolume(const QString &innerCode) const;
    // The previous close of the trading day under way (on the market's steps): the stream's
    // once it quotes, else the history's (the last close: the stream's last price on a day it
    // traded); nothing for a code the peer does not know.
    std::optional<double> previousClose(const QString &innerCode) const;
    // The day's limit prices of an A-share (±10 % of the previous close); nothing elsewhere.
    std::optional<std::pair<double, double>> limitPrices(const QString &innerCode) const;
    // The best bid and ask of an instrument: the stream's last, else the snapshot's.
    std::optional<std::pair<double, double>> bestBidAsk(const QString &innerCode) const;
    // An instrument's last price and previous close as its snapshot gives them: where the
    // stream stands once it quotes, else where the history stands at this moment (on the
    // market's steps); nothing for a code that is not listed.
    struct DayFigures
    {
        double last = 0;
        double preClose = 0;
    };
    std::optional<DayFigures> dayFigures(const QString &innerCode) const;
    // An instrument's own figures that no quote moves (demo data): its circulating and total
    // shares (a fund's units) and, for a company's shares, its earnings and book value per share
    // in its quote's currency (0 for a fund: no PE or PB). Nothing for an index or a plate.
    struct ShareFacts
    {
        qint64 circulating = 0;
        qint64 total = 0;
        double earnings = 0;
        double bookValue = 0;
    };
    std::optional<ShareFacts> shareFactsOf(const QString &innerCode) const;
    // The figures a quote gives beside its prices, worked out from the quote `q` itself, the
    // instrument's history and its shares, by the quote message's names: QAmplitude (the day's
    // high less its low over the previous close), QEntrustRate (the bids' quantity less the
    // asks' over both, of the five levels in `q`), QTurnoverRatio (the day's volume over the
    // circulating shares), QVolRatio (the day's volume against the average of the same minutes
    // of the five trading days before), QCirculationAmount, QTotalShares, QMarketValue (total
    // shares × last), QPeRate (last / earnings) and QDynPbRate (last / book value); the three
    // ratios in percent. A figure without a base (an index's shares, an empty book, an unknown
    // volume) is left out, and an index has no 委比. `withVolume` false: the quote carries no day
    // volume.
    QJsonObject quoteRatios(const QString &innerCode, const QuoteServer::State &q,
                            bool withVolume = true) const;
    // The average volume of the same minutes of the five trading days before the one under way
    // (MarketSeries::usualVolumeSoFar), kept while the minute and the stream's tape stand.
    double usualVolumeSoFar(const QString &innerCode) const;
    // An instrument as a list gives it (the market lists, the watch list): its own keys, the
    // last price, close, change and change rate its snapshot gives.
    QJsonObject listRow(QJsonObject instrument) const;
    // Adds listed instruments to the stock list of market group `group` (0 Hong Kong, 1 US,
    // 2 A shares); they are found by id and inner code like the demo ones.
    void appendListed(int group, const QJsonArray &instruments);
    // Listed instruments over all groups.
    int listedCount() const;

    // Replies' payloads.
    QJsonArray stockIndexData() const;
    QJsonObject selectLists() const;
    QJsonArray tickData(const QStringList &innerCodes) const;
    QJsonArray indexInfos() const;
    QJsonArray klineData(const QString &innerCode, int klineType, int limit) const;
    QJsonArray minuteData(const QString &innerCode) const;
    QString tradingPeriods(qint64 instrumentId) const;
    QJsonArray watchListGroups(const DemoUser &user) const;
    QJsonArray noticeList(const DemoUser &user, int start, int size, int state) const;

    // True when `token` belongs to `userId` and the session logged in to its trade account.
    bool tradeSessionOf(const QString &token, qint64 userId) const;

    QList<DemoUser> users;
    // Session strings that replace an instrument's own (by id), e.g. a malformed one.
    QHash<qint64, QString> tradingPeriodsOverride;
    QHash<QString, qint64> sessions;
    // Sessions that logged in to the securities trade account (typed or automatic login).
    QSet<QString> tradeSessions;
    // Called with the address and the code whenever a code is e-mailed (the peer program
    // prints it: it plays the mail server).
    std::function<void(const QString &email, const QString &code)> codeSent;
    QHash<QString, QString> emailCodes;
    QString nextCode = QStringLiteral("246810");
    // Quote snapshots with empty five-level books and no total volume (a market before its
    // first trade).
    bool tickWithoutBooks = false;
    // The price the quote stream has reached for an instrument, when it streams one: the
    // snapshot starts from it, so a snapshot asked mid-session matches the stream.
    std::function<std::optional<double>(const QString &innerCode)> livePrice;
    // What the quote stream traded of an instrument, by the end of each minute (ms since the
    // epoch): from the stream's first minute on, the day's volume is the stream's.
    std::function<QMap<qint64, qint64>(const QString &innerCode)> streamedVolume;
    // Where the quote stream of an instrument stands (the snapshot shows it) and the minutes
    // it traded (the bars take them in).
    std::function<std::optional<QuoteServer::State>(const QString &innerCode)> streamState;
    std::function<QMap<qint64, SeriesBar>(const QString &innerCode)> streamedMinutes;
    // The best bid and ask the quote stream last showed for an instrument.
    std::function<std::optional<std::pair<double, double>>(const QString &innerCode)> liveBook;
    int tokenCounter = 0;

    // Instruments by market group: {id, name, marketCode, stockList, hotPlateList,
    // stockIndexList, plateList}; each row carries the 14 keys of an instrument.
    QList<QJsonObject> marketGroups;
    QJsonArray markets;
    QJsonArray rates;
    QJsonArray bankTypes;
    QJsonArray countryTypes;
    QJsonArray provinces;
    QList<DemoNotice> notices;
    QJsonObject version;
    // Index codes of the bottom bar, in order.
    QStringList mainIndexCodes;

private:
    struct UsualVolume
    {
        QString key; // the day, the minutes begun and the stream's tape
        double volume = 0;
    };
    mutable QHash<QString, UsualVolume> m_usualVolume;
    QHash<qint64, QJsonObject> m_byId;
    QHash<QString, QJsonObject> m_byInnerCode;
};

} // namespace peer
