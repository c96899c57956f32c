/*
 * Prepares the data behind the money dialogs and opens control routes that change it while the
 * peer runs. Installing adds an institution user, the company's bank page and its picture; the
 * routes then set card and entry counts, interest rates and the outcome of a money request. A
 * route resolves the email to an account first and answers with code 1, changing nothing, when the
 * input does not fit. The setters work directly on an account and can be called without the
 * routes.
 */
#include "funds_modes.h"

#include <QJsonArray>
#include <QJsonObject>

#include "money_books.h"
#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

// A 1 x 1 gold PNG.
const QByteArray kLogoPng = QByteArray::fromRawData(
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00"
    "\x01\x08\x06\x00\x00\x00\x1F\x15\xC4\x89\x00\x00\x00\x0D\x49\x44\x41\x54\x78\x9C\x63\xF8\xB2"
    "\x41\xF2\x3F\x00\x07\x16\x02\xBD\x86\x8A\xEC\xF2\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60"
    "\x82",
    70);

constexpr qint64 kOrganUserId = 1801;

void addOrganUser(StateA &state)
{
    // Keeps a repeated install from adding the user twice.
    if (state.userByEmail(FundsModes::organEmail))
        return;
    DemoUser user;
    user.id = kOrganUserId;
    user.email = FundsModes::organEmail;
    user.passwordMd5 = StateA::md5(StateA::demoPassword());
    user.realName = QStringLiteral("示范机构有限公司");
    user.mobile = QStringLiteral("91230000");
    user.mobileType = QStringLiteral("852");
    user.male = QStringLiteral("1");
    // A non-zero type is what makes fundsAccountOf ask for this user's account as an
    // institution's.
    user.organUserType = -1;
    DemoTradeAccount account;
    account.accountNo = QStringLiteral("80140100");
    account.tradePwdMd5 = StateA::md5(StateA::demoTradePassword());
    user.accounts = { account };
    state.users.append(user);
}

// "{peer}" becomes the peer's address when the HTML is served.
QString companyHtml()
{
    // Only the picture's path is filled in here, through %1. The "{peer}" mark has to survive
    // until the page is served, when the address is known.
    return QStringLiteral(
               "<p>收款银行：香港示范银行 <img src=\"{peer}%1\" width=\"16\" height=\"16\"></p>"
               "<p>账户名称：<b>Quorvex Securities Limited</b></p>"
               "<p>港币账号：<b>012-345-678901-001</b></p>"
               "<p>人民币账号：<b>012-345-678901-002</b></p>"
               "<p>SWIFT：DEMOHKHH</p>"
               "<p><img src=\"file:///etc/hostname\"></p>"
               "<p><a href=\"https://example.invalid/remit\">汇款指引</a> · "
               "<a href=\"file:///etc/passwd\">本地文件</a></p>")
        .arg(FundsModes::bankLogoPath);
}

// Returns the live account in StateB, so changes through the pointer take effect at once, or null
// for an unknown email.
PeerAccount *fundsAccountOf(PeerServer &peer, const QString &email)
{
    DemoUser *user = peer.state<StateA>().userByEmail(email);
    if (!user)
        return nullptr;
    return &peer.state<StateB>().account(user->id, user->organUserType != 0);
}

} // namespace

void FundsModes::setCards(PeerAccount &account, int count)
{
    // A count of 0 leaves both card lists empty.
    QJsonArray cards;
    for (int i = 1; i <= count; ++i) {
        // Card 1 becomes "622202123451111" and card 2 ends in 1222. The third is just "1234", so
        // its full number is no longer than the part the mask shows.
        const QString number
            = i == 3 ? QStringLiteral("1234") : QStringLiteral("62220212345%1").arg(1000 + i * 111);
        cards.append(QJsonObject { { "cardNo", "**** " + number.right(4) },
                                   { "cardNoEdit", number },
                                   { "bankName", QStringLiteral("示范银行%1").arg(i) },
                                   { "cardType", "储蓄卡" },
                                   { "id", account.uid * 100 + 10 + i },
                                   { "bankCode", "SFYH" },
                                   { "branchName", "香港分行" } });
    }
    // Both lists receive the same cards, ids included, so it does not matter which one a dialog
    // reads.
    account.bankCards = cards;
    account.organBankCards = cards;
}

void FundsModes::setEntries(PeerAccount &account, int count)
{
    QJsonArray entries;
    // Entry 1 is 1500 HKD with status 1, entry 2 is 3000.25 CNH with status 2, entry 3 is 4500 USD
    // with status 0. The test for a multiple of three comes first, so entry 6 is USD although it
    // is even. The remainder by nine keeps the day a single digit from 1 to 9, which the fixed "0"
    // in front relies on.
    for (int i = 1; i <= count; ++i)
        entries.append(
            QJsonObject { { "id", account.uid * 10 + i },
                          { "price", i % 2 ? 1500.0 * i : 1500.0 * i + 0.25 },
                          { "chargeDate", "2024-05-0" + QString::number(i % 9 + 1) },
                          { "currency",
                            i % 3 == 0  ? "USD"
                                : i % 2 ? "HKD"
                                        : "CNH" },
                          { "orderNo", QStringLiteral("CH%1").arg(account.uid * 10 + i) },
                          { "status", i % 3 } });
    account.goldenEntries = entries;
}

void FundsModes::setAvailable(PeerAccount &account, const QString &currency, double amount)
{
    if (currency == QLatin1String("HKD"))
        account.positions = QJsonArray();
    // Every record of the currency is changed; if there is none, the call has no effect on the
    // assets.
    for (qsizetype i = 0; i < account.unitAssets.size(); ++i) {
        QJsonObject row = account.unitAssets.at(i).toObject();
        if (row.value("currency").toString() != currency)
            continue;
        // The three cash figures are set to one value and the deductions below to zero; leaving an
        // old one in place would make the amount available differ from `amount`.
        for (const char *key : { "currentCash", "realcash", "fycash" })
            row.insert(QLatin1String(key), amount);
        for (const char *key : { "wccash", "wtbzj", "frozencash", "riskRate" })
            row.insert(QLatin1String(key), 0.0);
        // The row is a copy taken from the array and must be written back.
        account.unitAssets.replace(i, row);
    }
}

void installFundsModes(PeerServer &peer)
{
    addOrganUser(peer.state<StateA>());
    // Stored with the "{peer}" mark still in it.
    peer.state<StateB>().companyBankHtml = companyHtml();
    peer.route("GET", FundsModes::bankLogoPath,
               [](const PeerRequest &) { return PeerReply::raw(kLogoPng, "image/png"); });
    peer.route("POST", "PeerControl/fundsCards", [&peer](const PeerRequest &request) {
        PeerAccount *account = fundsAccountOf(peer, request.json.value("email").toString());
        // A missing count, or one that is not a whole number, becomes -1 and is refused, while 0
        // is valid and clears the cards.
        const int count = request.json.value("count").toInt(-1);
        if (!account || count < 0)
            return PeerReply::envelope(QStringLiteral("1"),
                                       QStringLiteral("unknown user or count"));
        FundsModes::setCards(*account, count);
        return PeerReply::ok();
    });
    peer.route("POST", "PeerControl/fundsEntries", [&peer](const PeerRequest &request) {
        PeerAccount *account = fundsAccountOf(peer, request.json.value("email").toString());
        // The same rule as for the cards: -1 stands for an unusable count, and 0 empties the list.
        const int count = request.json.value("count").toInt(-1);
        if (!account || count < 0)
            return PeerReply::envelope(QStringLiteral("1"),
                                       QStringLiteral("unknown user or count"));
        FundsModes::setEntries(*account, count);
        return PeerReply::ok();
    });
    peer.route("POST", "PeerControl/fundsInterest", [&peer](const PeerRequest &request) {
        PeerAccount *account = fundsAccountOf(peer, request.json.value("email").toString());
        const QString currency = request.json.value("currency").toString();
        // Has to be sent as a JSON string, since toString() gives an empty text for a number and
        // empty means the user's own rate.
        const QString organId = request.json.value("account").toString();
        // The default of -1 turns a missing rate into a refusal, so a rate of 0 can still be set.
        const double interest = request.json.value("interest").toDouble(-1);
        if (!account || interest < 0)
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("unknown user or rate"));
        // Without an account the rate is the user's own, kept per currency for HKD and CNH only.
        if (organId.isEmpty()) {
            if (currency != QLatin1String("HKD") && currency != QLatin1String("CNH"))
                return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("unknown currency"));
            account->withdrawalInterest[currency] = interest;
            return PeerReply::ok();
        }
        // Stays null unless one of the user's institution accounts has this id, compared as text.
        QHash<QString, PeerCash> *cash = nullptr;
        for (PeerOrganAccount &o : account->organAccounts) {
            if (QString::number(o.id) == organId)
                cash = &o.cash;
        }
        // An account the user does not hold is refused, not taken for the user's own rate.
        if (!cash)
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("unknown account"));
        // Checked first because operator[] would otherwise create an empty cash record for an
        // unknown currency.
        if (!cash->contains(currency))
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("unknown currency"));
        (*cash)[currency].interest = interest;
        return PeerReply::ok();
    });
    // The broker's review of a money request under review: {"email", "orderNo",
    // "status": "done" | "refused"}.
    peer.route("POST", "PeerControl/fundsReview", [&peer](const PeerRequest &request) {
        PeerAccount *account = fundsAccountOf(peer, request.json.value("email").toString());
        const QString status = request.json.value("status").toString();
        // Just these two words pass. The call below treats whatever is not "done" as a refusal, so
        // a misspelt status must stop here.
        if (!account || (status != QLatin1String("done") && status != QLatin1String("refused")))
            return PeerReply::envelope(QStringLiteral("1"),
                                       QStringLiteral("unknown user or status"));
        // False means that no request of this number was waiting for a decision, which is reported
        // as an error.
        if (!decideMoneyRequest(peer.state<StateB>(), *account,
                                request.json.value("orderNo").toString(),
                                status == QLatin1String("done")))
            return PeerReply::envelope(QStringLiteral("1"), QStringLiteral("nothing under review"));
        return PeerReply::ok();
    });
}

} // namespace peer
