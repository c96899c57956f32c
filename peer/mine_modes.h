#pragma once
// Demo users of the mine tab, each signing in like the demo user (same passwords): an
// institution that may move money between its accounts (role -1), an institution that may not
// deposit or withdraw (role 1), a frozen account and an account whose figures cover the
// display rules (a cut of the available principal, no CNH record, a financing risk rate). The
// rate lists and asset rows the tests put in place are built here too.

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class PeerServer;

namespace peer {

struct MineModes
{
    static QString organEmail() { return QStringLiteral("mine-organ@quorvex.test"); }
    static QString restrictedEmail() { return QStringLiteral("mine-restricted@quorvex.test"); }
    static QString frozenEmail() { return QStringLiteral("mine-frozen@quorvex.test"); }
    static QString figuresEmail() { return QStringLiteral("mine-figures@quorvex.test"); }
    static constexpr qint64 kOrganId = 1501;
    static constexpr qint64 kRestrictedId = 1502;
    static constexpr qint64 kFrozenId = 1503;
    static constexpr qint64 kFiguresId = 1504;

    // An asset row of `currency` with every figure 0 except those in `figures`.
    static QJsonObject asset(const QString &accountNo, const QString &currency,
                             const QJsonObject &figures);

    enum class Rates {
        Normal, // the reference rates
        Duplicate, // RATE_CNY_HKD_STOCK_SELL twice, the first one 1.1111
        EmptyValue, // RATE_CNY_CNH_STOCK_BUY with an empty value
        None, // no rows
    };
    static QJsonArray rates(Rates kind);
};

// The users, their accounts and their asset rows.
void installMineModes(PeerServer &peer);

} // namespace peer
