#pragma once
// Demo users for the account safety tab: every algorithmic-trading state the server gives
// (none at all, on, off, disabled) and both kinds of organisation role (1 may not close the
// account, -1 may). Each has a trade account; passwords as the other demo users.

#include <QString>

class PeerServer;

namespace peer {

struct SafetyModes
{
    static inline const QString algoAbsentEmail = QStringLiteral("safety-algo-absent@quorvex.test");
    static inline const QString algoOnEmail = QStringLiteral("safety-algo-on@quorvex.test");
    static inline const QString algoOffEmail = QStringLiteral("safety-algo-off@quorvex.test");
    static inline const QString algoDisabledEmail
        = QStringLiteral("safety-algo-disabled@quorvex.test");
    static inline const QString organEmail = QStringLiteral("safety-organ@quorvex.test");
    static inline const QString personEmail = QStringLiteral("safety-person@quorvex.test");
    // The algorithmic-trading state of a user that has none.
    static constexpr int kAbsent = -1;
};

void installSafetyModes(PeerServer &peer);

} // namespace peer
