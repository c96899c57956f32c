// The request log of the card roads: card and account numbers cut to their last four, the
// e-mailed code masked, on the list reply and on the save and delete bodies the peer accepts.
#include "pages/mine/bank_card/bank_card_fixture.h"

namespace {

// Collects the text of the request log while real card requests run, then searches it for the
// pieces that must not be there. SetUp hooks a printer into the HTTP interceptor, which fills
// m_log, and a callback into the peer, which keeps the last code in m_code. A test fetches a code
// with mailedCode, sends a save or delete with it through accepted, and only then looks at the
// log.
class BankCardLogTest : public BankCardFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, because stateA() below belongs to the peer it sets up.
        BankCardFixture::SetUp();
        HttpManager::getInstance()->interceptor().setPrinter(
            [this](const QString &text) { m_log += text + QLatin1Char('\n'); });
        stateA().codeSent = [this](const QString &, const QString &code) { m_code = code; };
    }
    void TearDown() override
    {
        // The interceptor hangs on a singleton that outlives the test; a printer left there would
        // write into a destroyed fixture.
        HttpManager::getInstance()->interceptor().setPrinter({});
        stateA().codeSent = {};
        BankCardFixture::TearDown();
    }

    // The peer's code for the signed-in user.
    QString mailedCode(const QString &email)
    {
        // Emptied first, so a request that fails returns an empty code and not the one from an
        // earlier call.
        m_code.clear();
        bool sent = false;
        BankCardApi::sendEmailCode(
            ReqSendVefCode { email, QStringLiteral("2") }, [&](const QString &) { sent = true; },
            [](const QString &) {});
        EXPECT_TRUE(testsupport::waitUntil([&] { return sent; }));
        return m_code;
    }

    // Waits until `call` reports success (true) or failure (false).
    static bool accepted(const std::function<void(std::function<void(bool)>)> &call)
    {
        // Unset means no answer yet, which a plain bool could not tell from a refusal. If the wait
        // runs out, the caller gets false.
        std::optional<bool> result;
        call([&](bool ok) { result = ok; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return result.has_value(); }));
        return result.value_or(false);
    }

    QString m_log;
    QString m_code;
};

TEST_F(BankCardLogTest, CardNumbersAreCutAndCodesMasked)
{
    openAs(Modes::email);
    // The list reply: "cardNoEdit" of every card.
    EXPECT_TRUE(m_log.contains(QStringLiteral("queryUsersBank")));
    // The full number is these eleven digits followed by 1137, so finding them would mean that
    // more than the last four got through.
    EXPECT_FALSE(m_log.contains(QStringLiteral("62258812345"))) << m_log.toStdString();
    EXPECT_TRUE(m_log.contains(QStringLiteral("1137")));

    const QString personalCode = mailedCode(Modes::email);
    // contains() is true for an empty string, so without this stop an empty code would look like a
    // leak further down.
    ASSERT_FALSE(personalCode.isEmpty());
    ReqAddBankCard add;
    add.cardNo = QStringLiteral("6217009988776655");
    add.bankCode = QStringLiteral("QTYH");
    add.branchName = QStringLiteral("其他银行");
    add.code = personalCode;
    // The peer's acceptance shows that the cutting is done on the log only and the body went out
    // with the real number and code.
    EXPECT_TRUE(accepted([&](std::function<void(bool)> done) {
        BankCardApi::addBankCard(add, [done](const ChangeOutcome &c) { done(c.isDone()); });
    }));

    const QString deleteCode = mailedCode(Modes::email);
    const qint64 firstId
        = accountOf(Modes::email).bankCards.at(0).toObject().value("id").toInteger();
    EXPECT_TRUE(accepted([&](std::function<void(bool)> done) {
        BankCardApi::deleteBankCard(ReqDeleteBankCard { QString::number(firstId), deleteCode },
                                    [done](const ChangeOutcome &c) { done(c.isDone()); });
    }));

    // The saved number 6217009988776655 without its last four is 621700998877.
    for (const QString &secret : { QStringLiteral("621700998877"), personalCode, deleteCode })
        EXPECT_FALSE(m_log.contains(secret)) << secret.toStdString() << "\n" << m_log.toStdString();
    EXPECT_TRUE(m_log.contains(QStringLiteral("6655")));
}

TEST_F(BankCardLogTest, InstitutionAccountNumbersAreCut)
{
    openAs(Modes::organEmail);
    const QString code = mailedCode(Modes::organEmail);
    ReqAddOrganBankCard add;
    add.bankUser = QStringLiteral("示范机构有限公司");
    add.bankAccount = QStringLiteral("012-345-6789012");
    add.bankName = QStringLiteral("示范银行");
    add.swiftCode = QStringLiteral("DEMOHKHH");
    add.code = code;
    EXPECT_TRUE(accepted([&](std::function<void(bool)> done) {
        BankCardApi::addOrganBankCard(add, [done](const ChangeOutcome &c) { done(c.isDone()); });
    }));
    // The first piece is the account just saved without its 9012; the second is the start of the
    // account already in the list, 012-888-9022.
    for (const QString &secret :
         { QStringLiteral("012-345-678"), QStringLiteral("012-888-90"), code })
        EXPECT_FALSE(m_log.contains(secret)) << secret.toStdString() << "\n" << m_log.toStdString();
    EXPECT_TRUE(m_log.contains(QStringLiteral("9012")));
}

} // namespace
