/*
 * Adds two demo users to the shared StateA and answers the version check by the mode held in
 * SettingModes. The control route changes that mode by name, and the version route reads it anew
 * at each request, so a switch shows in the next answer without installing again. Both handlers
 * keep a reference to the peer, which has to outlive them.
 */
#include "setting_modes.h"

#include <QJsonObject>

#include "peer_fault.h"
#include "peer_server.h"
#include "state_a.h"

namespace peer {

namespace {

constexpr qint64 kWomanId = 1201;
constexpr qint64 kFrozenId = 1202;

void addSettingUser(StateA &state, qint64 id, const QString &email, const QString &name,
             const QString &male, int userState, const QString &accountNo)
{
    // An open user with this address is kept as it is, so installing twice does not add a second
    // one.
    if (state.userByEmail(email))
        return;
    DemoUser user;
    user.id = id;
    user.email = email;
    user.passwordMd5 = StateA::md5(StateA::demoPassword());
    user.realName = name;
    user.mobile = QStringLiteral("13812345678");
    user.mobileType = QStringLiteral("86");
    user.male = male;
    user.state = userState;
    DemoTradeAccount account;
    account.accountNo = accountNo;
    account.tradePwdMd5 = StateA::md5(StateA::demoTradePassword());
    user.accounts = { account };
    state.users.append(user);
}

} // namespace

// Looks the name up exactly, case included. An unknown name returns false and leaves the current
// mode in place.
bool SettingModes::setVersion(const QString &name)
{
    static const QList<QPair<QString, VersionMode>> names = {
        { QStringLiteral("latest"), VersionMode::Latest },
        { QStringLiteral("optional"), VersionMode::Optional },
        { QStringLiteral("forced"), VersionMode::Forced },
        { QStringLiteral("refused"), VersionMode::Refused },
        { QStringLiteral("silent"), VersionMode::NoAnswer },
    };
    for (const auto &[key, mode] : names) {
        if (key == name) {
            version = mode;
            return true;
        }
    }
    return false;
}

void installSettingModes(PeerServer &peer)
{
    StateA &state = peer.state<StateA>();
    addSettingUser(state, kWomanId, SettingModes::womanEmail, QStringLiteral("周慧敏"),
            QStringLiteral("0"), 1, QStringLiteral("80020001"));
    addSettingUser(state, kFrozenId, SettingModes::frozenEmail, QStringLiteral("冻结样本"),
            QStringLiteral("1"), 2, QStringLiteral("80020002"));

    peer.route("POST", "FinanceAppAPI/version/queryAppVersion", [&peer](const PeerRequest &) {
        const VersionMode mode = peer.state<SettingModes>().version;
        // This is a copy: the optional and forced modes overwrite its fields, while StateA keeps
        // the plain answer that Latest sends after a switch back.
        QJsonObject version = peer.state<StateA>().version;
        switch (mode) {
        case VersionMode::Latest:
            break;
        case VersionMode::Optional:
        case VersionMode::Forced:
            version.insert("hasNewVersion", "1");
            version.insert("versionName", SettingModes::newVersionName);
            version.insert("versionNo", 20300);
            // The optional and the forced answer differ in this field alone.
            version.insert("forceUpdate", mode == VersionMode::Forced ? "1" : "0");
            version.insert("url", SettingModes::newVersionUrl);
            break;
        case VersionMode::Refused:
            return PeerReply::envelope(QStringLiteral("1"), SettingModes::refusal);
        // The fault takes the place of the whole reply, so the version object is not sent here.
        case VersionMode::NoAnswer:
            return PeerReply::failWith(PeerFault::noAnswer());
        }
        return PeerReply::okJson(version, QStringLiteral("success"));
    });
    // The running peer program's answer to the version check, changed over its own port:
    //   POST PeerControl/versionMode {"mode": "latest" | "optional" | "forced" | "refused" |
    //                                 "silent"}
    peer.route("POST", "PeerControl/versionMode", [&peer](const PeerRequest &request) {
        // A missing or non-text mode matches none of the names and gets the error envelope.
        const QString mode = request.json.value(QStringLiteral("mode")).toString();
        if (!peer.state<SettingModes>().setVersion(mode))
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("unknown mode"));
        return PeerReply::ok();
    });
}

} // namespace peer
