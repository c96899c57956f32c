#pragma once
// Financing-record demo data and hooks: users whose contracts cover every status code of the
// records' action bar, contracts that cannot be changed (renewalType 3), last trading days
// sent verbatim (a day ahead, 23 h 59 min ahead, past, empty, not a date), a reply with a
// record missing a key, and a frozen account. Password and trade password as the demo user's.
//
//   POST PeerControl/financeRecord {"email": ..., "id": <contract id> (optional: the first),
//                                   "statusVal": ..., "status": ..., "renewalType": 1 | 2 | 3,
//                                   "lastTradeDate": "<verbatim>" | "+24h" | "+23h59m",
//                                   "drop": "<key to remove from the record>"}
//   Every key but "email" is optional; a contract without "lastTradeDate" answers its expiry
//   date less a day.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class PeerServer;

namespace peer {

struct PeerAccount;

struct FinanceRecordModes
{
    static constexpr qint64 kStatusId = 2001; // one contract per status code
    static constexpr qint64 kFixedId = 2002; // renewalType 3
    static constexpr qint64 kDay24Id = 2003; // last trading day a day ahead
    static constexpr qint64 kDay2359Id = 2004; // 23 h 59 min ahead
    static constexpr qint64 kDayPastId = 2005;
    static constexpr qint64 kDayEmptyId = 2006;
    static constexpr qint64 kDayGarbageId = 2007;
    static constexpr qint64 kBrokenId = 2008; // a record missing "renewalTypeStr"
    static constexpr qint64 kFrozenId = 2009; // frozen account

    static QString email(qint64 id);

    // The status codes of the status user's contracts, in list order, with their texts.
    static QList<std::pair<QString, QString>> statuses();

    // A copy of the account's first contract under `id` with the status code, its text and
    // the handling at expiry.
    static QJsonObject record(const PeerAccount &account, qint64 id, const QString &statusVal,
                              const QString &status, int renewalType = 1);
    // Replaces the account's contracts by one of each of `statuses()`; ids 1, 2, ... after
    // the account's contract in effect, which keeps its id.
    static void setEveryStatus(PeerAccount &account);
    // The reply of "queryLastTradeDate" for `id`, verbatim ("+24h" and "+23h59m" are taken
    // from the moment of the request).
    static void setLastTradeDate(PeerAccount &account, qint64 id, const QString &text);
    // What a stored reply becomes when it is sent at `now`.
    static QString lastTradeDateReply(const QString &stored, const QDateTime &now);
};

void installFinanceRecordModes(PeerServer &peer);

} // namespace peer
