#pragma once
// The system notices of the test peer: the demo notices (150, newest first, ids 7 to 156, of
// which every third is read by the demo user), the list and update routes, and the probe
// picture that notice bodies point at, whose requests tell a test that a notice made the
// terminal fetch something.

#include <QList>
#include <QSet>
#include <QString>

class PeerServer;

namespace peer {

struct DemoNotice;
class StateA;
struct DemoUser;

// The demo notices in the order the list route returns them. Bodies may hold
// kPeerPlaceholder, which the list route replaces by the peer's own base address.
QList<DemoNotice> demoNotices();
// The notices the demo user has read at the start.
QSet<qint64> demoReadNotices();

inline constexpr qint64 kFirstNoticeId = 7;
inline constexpr int kNoticeCount = 150;
// Notice with both pictures (a local file and the probe), an http link and a file link.
inline constexpr qint64 kProbeNoticeId = 10;
inline const QString kPeerPlaceholder = QStringLiteral("{peer}");
inline const QString kProbePath = QStringLiteral("probe.png");
inline const QString kNoticeHttpLink = QStringLiteral("https://www.example.com/notice/10");
inline const QString kNoticeFileLink = QStringLiteral("file:///etc/hostname");

// "FinanceAppAPI/sysnotice/query", "FinanceAppAPI/sysnotice/update" and GET probe.png.
// Refusals and delays of either route come from the peer's fault injection.
void installNoticeRoutes(PeerServer &peer);

} // namespace peer
