/*
 * Seeds the peer with bank-card demo users and lets requests change their cards while it runs.
 * installBankCardModes() first puts the users into StateA, then fills their accounts in StateB
 * with generated cards, and finally registers the picture and control routes. The control route
 * for cards finds its account through the user's email, so it works for users StateA already
 * holds. Generated logos carry a placeholder instead of an address, and withPeerAddress() resolves
 * it on a copy of the cards.
 */
#include "bank_card_modes.h"

#include <QJsonObject>

#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

// A 16 x 16 blue PNG.
const QByteArray kCardLogoPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAGklEQVR42mPQnPTkPyWYYdSAUQNGDRguBgAA2bGeH9O"
    "ps5sAAAAASUVORK5CYII=");

void addCardUser(StateA &state, qint64 id, const QString &email, const QString &name, int organUserType)
{
    // An email already registered keeps its user as it stands, so installing twice adds no
    // duplicate.
    if (state.userByEmail(email))
        return;
    DemoUser user;
    user.id = id;
    user.email = email;
    user.passwordMd5 = StateA::md5(StateA::demoPassword());
    user.realName = name;
    user.mobile = QStringLiteral("13912341900");
    user.mobileType = QStringLiteral("86");
    user.male = QStringLiteral("1");
    user.organUserType = organUserType;
    DemoTradeAccount account;
    // The last two digits of the id, padded to four, end the account number: 1901 gives
    // "80190001". Ids that differ by a multiple of 100 would share a number.
    account.accountNo = QStringLiteral("8019%1").arg(id % 100, 4, 10, QLatin1Char('0'));
    account.tradePwdMd5 = StateA::md5(StateA::demoTradePassword());
    user.accounts = { account };
    state.users.append(user);
}

// Looks the user up by email in StateA and takes the account of that id from StateB; null when the
// email is unknown, so callers must check before use.
PeerAccount *accountOf(PeerServer &peer, const QString &email)
{
    DemoUser *user = peer.state<StateA>().userByEmail(email);
    if (!user)
        return nullptr;
    // Any role but 0 counts as an institution, -1 included, which matches the flag
    // installBankCardModes() passes when it fills the accounts.
    return &peer.state<StateB>().account(user->id, user->organUserType != 0);
}

QString peerLogo(const QString &path) { return BankCardModes::peerPlaceholder + path; }

} // namespace

// Builds the cards from their position alone, so the same uid and count give the same list again
// and a smaller count is a prefix of a larger one.
QJsonArray BankCardModes::personalCards(qint64 uid, int count)
{
    QJsonArray cards;
    for (int i = 1; i <= count; ++i) {
        // Card 1 gets 1000 + 137 = 1137, so its number ends in "1137" and its masked form shows
        // the same four digits.
        const QString number = QStringLiteral("62258812345%1").arg(1000 + i * 137);
        QJsonObject card { { "cardNo", "**** **** **** " + number.right(4) },
                           { "cardNoEdit", number },
                           { "cardType", "储蓄卡" },
                           { "backImg", "" },
                           { "id", uid * 100 + 20 + i } };
        switch (i) {
        case 1:
            card.insert("bankName", "招商银行");
            card.insert("bankCode", "CMB");
            card.insert("logo", peerLogo(logoPath));
            // The country is present but empty here, while the other-bank card below has no
            // country, province or city key at all.
            card.insert("country", "");
            card.insert("province", "440000");
            card.insert("city", "440300");
            card.insert("branchName", "深圳科技园支行");
            break;
        case 2:
            card.insert("bankName", "其他银行");
            card.insert("bankCode", "QTYH");
            card.insert("logo", peerLogo(largeLogoPath));
            // The branch name holds several lines of free text, separated by newlines, where the
            // other cards have a plain branch name.
            card.insert("branchName",
                        "香港其他银行\n皇后大道中1号\nSWIFT: OTHRHKHH\n账户备注：港币往来");
            break;
        case 3:
            card.insert("bankName", "中国银行（香港）");
            card.insert("bankCode", "012");
            // This logo does not begin with the placeholder, so withPeerAddress() passes it
            // through unchanged.
            card.insert("logo", fileLogo);
            card.insert("country", "86");
            card.insert("province", "440000");
            card.insert("city", "440999");
            card.insert("branchName", "广州分行");
            break;
        default:
            card.insert("bankName", QStringLiteral("示范银行%1").arg(i));
            card.insert("bankCode", "SFYH");
            card.insert("logo", peerLogo(logoPath));
            card.insert("country", "1");
            card.insert("province", "500000");
            card.insert("city", "500100");
            card.insert("branchName", "重庆分行");
            break;
        }
        cards.append(card);
    }
    return cards;
}

// Institution accounts use keys the personal cards lack, such as the account holder, the SWIFT
// code and the bank's address. The first number is "012-888-9011", masked as "**** 9011".
QJsonArray BankCardModes::organCards(qint64 uid, int count)
{
    QJsonArray cards;
    for (int i = 1; i <= count; ++i) {
        const QString number = QStringLiteral("012-888-%1").arg(9000 + i * 11);
        // The other-bank account appears once `count` is at least 2, and it is the one with an
        // empty "pathCode".
        const bool other = i == 2;
        cards.append(QJsonObject { { "cardNo", "**** " + number.right(4) },
                                   { "cardNoEdit", number },
                                   { "bankName", other ? "其他银行" : "示范银行" },
                                   { "bankCode", other ? "QTYH" : "SFYH" },
                                   { "logo", peerLogo(logoPath) },
                                   { "id", uid * 100 + 60 + i },
                                   { "bankUser", "示范机构有限公司" },
                                   { "bankAccount", "示范机构有限公司" },
                                   { "swiftCode", other ? "OTHRHKHH" : "DEMOHKHH" },
                                   { "pathCode", other ? "" : "012" },
                                   { "bankAddress", "香港中环示范大厦18楼" } });
    }
    return cards;
}

// Works on its own copy of the array, so the caller's cards keep the placeholder and can be
// resolved again for another base.
QJsonArray BankCardModes::withPeerAddress(QJsonArray cards, const QString &base)
{
    for (int i = 0; i < cards.size(); ++i) {
        QJsonObject card = cards.at(i).toObject();
        const QString logo = card.value("logo").toString();
        if (!logo.startsWith(peerPlaceholder))
            continue;
        // The logo paths have no leading slash, so `base` has to end with one:
        // "{peer}PeerAssets/card-logo.png" becomes `base` followed by "PeerAssets/card-logo.png".
        card.insert("logo", base + logo.mid(peerPlaceholder.size()));
        // toObject() returned a copy, so the changed card must be written back into the array.
        cards.replace(i, card);
    }
    return cards;
}

void installBankCardModes(PeerServer &peer)
{
    StateA &a = peer.state<StateA>();
    StateB &b = peer.state<StateB>();
    addCardUser(a, BankCardModes::kUserId, BankCardModes::email, QStringLiteral("卡片样本"), 0);
    addCardUser(a, BankCardModes::kOrganId, BankCardModes::organEmail,
            QStringLiteral("示范机构有限公司"), -1);
    addCardUser(a, BankCardModes::kRestrictedId, BankCardModes::restrictedEmail,
            QStringLiteral("受限机构有限公司"), 1);
    // Three cards are enough to reach each special case of personalCards(); the generic named bank
    // starts at the fourth.
    b.account(BankCardModes::kUserId, false).bankCards
        = BankCardModes::personalCards(BankCardModes::kUserId, 3);
    for (qint64 id : { BankCardModes::kOrganId, BankCardModes::kRestrictedId })
        b.account(id, true).organBankCards = BankCardModes::organCards(id, 2);

    peer.route("GET", BankCardModes::logoPath,
               [](const PeerRequest &) { return PeerReply::raw(kCardLogoPng, "image/png"); });
    peer.route("GET", BankCardModes::largeLogoPath, [](const PeerRequest &) {
        // A valid picture followed by padding: only its size makes it unacceptable.
        QByteArray body = kCardLogoPng;
        // The padding is the cap constant less the picture's own size, so the body comes to
        // exactly 300 * 1024 = 307200 bytes.
        body.append(QByteArray(BankCardModes::kLargeLogoBytes - body.size(), '\0'));
        return PeerReply::raw(body, "image/png");
    });
    peer.route("POST", "PeerControl/bankCards", [&peer](const PeerRequest &request) {
        const QString email = request.json.value("email").toString();
        PeerAccount *account = accountOf(peer, email);
        // A missing or non-numeric count reads as -1 and is refused below, while 0 is valid and
        // empties both lists.
        const int count = request.json.value("count").toInt(-1);
        if (!account || count < 0)
            return PeerReply::envelope(QStringLiteral("1"),
                                       QStringLiteral("unknown user or count"));
        // Both lists are replaced whatever the user's role, so cards changed since the last call
        // are lost.
        account->bankCards = BankCardModes::personalCards(account->uid, count);
        account->organBankCards = BankCardModes::organCards(account->uid, count);
        return PeerReply::ok();
    });
    peer.route("POST", "PeerControl/bankAreaFailure", [&peer](const PeerRequest &request) {
        const int times = request.json.value("times").toInt(1);
        // The fault is tied to the area list's path, so that request answers with an error
        // envelope for the given number of times.
        peer.injectFault(
            BankCardModes::areaPath,
            PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("地区列表暂不可用")),
            times);
        return PeerReply::ok();
    });
}

} // namespace peer
