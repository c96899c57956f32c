#pragma once
// Demo users for the trade page's bottom tabs: each pair of securities-lending flag and
// algorithmic-trading state the server gives (either may be absent). Each has a securities
// account; passwords as the other demo users.

#include <QString>

class PeerServer;

namespace peer {

struct TradePageModes
{
    // A flag the server leaves out of the user record.
    static constexpr int kAbsent = -1;
    static inline const QString plainEmail
        = QStringLiteral("trade-plain@quorvex.test"); // absent/absent
    static inline const QString algoEmail = QStringLiteral("trade-algo@quorvex.test"); // 0/1
    static inline const QString lendEmail = QStringLiteral("trade-lend@quorvex.test"); // 1/absent
    static inline const QString bothEmail = QStringLiteral("trade-both@quorvex.test"); // 1/1
    static inline const QString oddEmail = QStringLiteral("trade-odd@quorvex.test"); // 2/absent
};

void installTradePageModes(PeerServer &peer);

} // namespace peer
