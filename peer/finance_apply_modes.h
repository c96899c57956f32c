#pragma once
// Demo users and hooks of the financing application panel. The users sign in like the demo
// user (same passwords) but have no financing contract and an "applyId" of 0, so the panel
// shows its open form: an ordinary client, a frozen account and an institution of role -1.
// The configurations put the line lookup and the list heights to the test, and a review hook
// decides an application under review.

#include <QJsonObject>
#include <QString>

class PeerServer;

namespace peer {

struct PeerAccount;

struct FinanceApplyModes
{
    static QString email() { return QStringLiteral("finance-new@quorvex.test"); }
    static QString frozenEmail() { return QStringLiteral("finance-frozen@quorvex.test"); }
    static QString organEmail() { return QStringLiteral("finance-organ@quorvex.test"); }
    static constexpr qint64 kUserId = 2011;
    static constexpr qint64 kFrozenId = 2012;
    static constexpr qint64 kOrganId = 2013;

    // Nine periods and seven ratios; the warning lines name "1:3" twice (the later one is
    // "126%"), and "1:8" has no warning or close-out line.
    static QJsonObject wideConfig();

    // Decides the first application under review ("applyCheck") of `account`: "effect" or
    // "applyFail". False when none is under review.
    static bool review(PeerAccount &account, const QString &statusVal);
};

void installFinanceApplyModes(PeerServer &peer);

} // namespace peer
