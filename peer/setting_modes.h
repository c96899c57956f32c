#pragma once
// What the settings dialog meets at the peer: the version check's answers (no new version, an
// optional or a forced update, a refusal, no answer at all) and demo users for the basic
// information tab: a woman, a frozen account, and (the plain demo user) no trade account.

#include <QString>

class PeerServer;

namespace peer {

enum class VersionMode {
    Latest, // "hasNewVersion" "0"
    Optional, // "hasNewVersion" "1", "forceUpdate" "0"
    Forced, // "hasNewVersion" "1", "forceUpdate" "1"
    Refused, // an error envelope
    NoAnswer, // the connection stays open, nothing is sent
};

struct SettingModes
{
    VersionMode version = VersionMode::Latest;

    static inline const QString newVersionName = QStringLiteral("2.3.0");
    static inline const QString newVersionUrl
        = QStringLiteral("https://download.quorvex.test/quorvex-2.3.0.zip");
    static inline const QString refusal = QStringLiteral("版本服务暂不可用");
    // Demo users (password and trade password as the other demo users).
    static inline const QString womanEmail = QStringLiteral("setting-woman@quorvex.test");
    static inline const QString frozenEmail = QStringLiteral("setting-frozen@quorvex.test");

    // "latest", "optional", "forced", "refused" or "silent"; false for another name.
    bool setVersion(const QString &name);
};

// Replaces the version route by one that answers as the mode says (also switchable over the
// peer's port: PeerControl/versionMode), and adds the demo users.
void installSettingModes(PeerServer &peer);

} // namespace peer
