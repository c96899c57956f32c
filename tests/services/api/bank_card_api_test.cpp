// The bank-card endpoints against the test peer: the list, the region list, and changes
// confirmed by an e-mailed code.
#include "account_peer_fixture.h"
#include "services/api/bank_card_api.h"

namespace {


// Drives the bank-card calls as the logged-in demo user and checks the callback that ran, the text
// it delivered and what the peer received. A change takes a code from sendCode(), goes out, is
// waited for with settle(), and is then confirmed by reading the list again through cards(). Each
// test starts with a peer of its own, but inside a test the peer keeps its cards, replaced routes
// and user settings, so later expectations depend on the steps before them.
class BankCardApiTest : public AccountPeerTest
{
protected:
    // Asks for a code; gives the code the peer e-mailed.
    QString sendCode()
    {
        // The callbacks write to this local by reference, so settle() has to see one of them run
        // before the function returns.
        Outcome o;
        BankCardApi::sendEmailCode(
            { m_user->email, "2" }, [&](const QString &m) { o.success(m); },
            [&](const QString &m) { o.failure(m); });
        EXPECT_TRUE(settle(o));
        EXPECT_EQ(o.payload, "验证码已发送");
        // The code is read straight from the peer's state, where the key is the address in lower
        // case.
        return m_peer->state<peer::StateA>().emailCodes.value(m_user->email.toLower());
    }
    // Gives the rows of the success callback, or an empty list after a refusal, so callers assert
    // the size before they index.
    QList<BankCardListModel> cards(const QString &type = "1")
    {
        Outcome o;
        QList<BankCardListModel> list;
        BankCardApi::getBankCardList(
            { type },
            [&](const QList<BankCardListModel> &l) {
                list = l;
                o.success(QString::number(l.size()));
            },
            [&](const BaseResponse &e) { o.failure(e.msg); });
        // Checked before settle() runs the event loop, while the answer is still outstanding:
        // reading the list must not raise the loading indicator.
        EXPECT_FALSE(Loading::isShowing());
        EXPECT_TRUE(settle(o));
        return list;
    }
};

TEST_F(BankCardApiTest, ListAndRegions)
{
    const auto list = cards("2");
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].bankCode, "SFYH");
    EXPECT_EQ(list[1].bankCode, "QTYH");
    EXPECT_EQ(list[1].country, "") << "absent keys take their defaults";
    EXPECT_EQ(sentBody(BankCardApi::listPath).value("type").toString(), "2");

    Outcome regions;
    BankCardApi::getProvinceCityList(
        { "86" },
        [&](const QList<ProvinceModel> &l) {
            // Packs two counts into one text: "2 2" means two regions, the first with two
            // children. Indexing l[0] relies on the list not being empty.
            regions.success(QString("%1 %2").arg(l.size()).arg(l[0].children.size()));
        },
        [&](const QString &m) { regions.failure(m); });
    EXPECT_FALSE(Loading::isShowing());
    ASSERT_TRUE(settle(regions));
    EXPECT_EQ(regions.payload, "2 2");
    EXPECT_EQ(sentKeys(BankCardApi::areaPath), QStringList({ "id" }));

    // The region list served as JSON text is read like an object reply.
    m_peer->route("POST", BankCardApi::areaPath, [](const PeerRequest &) {
        return PeerReply::raw(
            R"({"code":"0","msg":"","data":[{"label":"香港","value":810000,"children":[]}]})");
    });
    Outcome text;
    BankCardApi::getProvinceCityList(
        { "852" }, [&](const QList<ProvinceModel> &l) { text.success(l[0].label); },
        [&](const QString &m) { text.failure(m); });
    ASSERT_TRUE(settle(text));
    EXPECT_EQ(text.payload, "香港");

    // The fault takes precedence over the route replaced above, so this call gets the refusal and
    // not the one-region list.
    m_peer->injectFault(
        BankCardApi::areaPath,
        PeerFault::errorEnvelope(QStringLiteral("3"), QStringLiteral("地区服务不可用")));
    Outcome refused;
    BankCardApi::getProvinceCityList(
        { "86" }, [&](const QList<ProvinceModel> &) { refused.success(""); },
        [&](const QString &m) { refused.failure(m); });
    ASSERT_TRUE(settle(refused));
    EXPECT_EQ(refused.payload, "地区服务不可用");
}

TEST_F(BankCardApiTest, AddModifyAndDeleteAPersonalCard)
{
    // The rows run in order against the same peer. The two accepted ones each add a card and the
    // two refused ones add none, so the list grows from two to the four expected after the loop.
    // Adding or reordering accepted rows shifts the indexes 2 and 3 used there.
    const struct
    {
        const char *name;
        std::function<ReqAddBankCard(const QString &code)> request;
        QString outcome;
    } cases[] = {
        { "another bank, no region",
          [](const QString &code) {
              return ReqAddBankCard { std::nullopt, "6222000011112222",
                                      "QTYH",       "某银行 中环分行",
                                      std::nullopt, std::nullopt,
                                      std::nullopt, code };
          },
          "ok" },
        { "a listed bank with its region",
          [](const QString &code) {
              return ReqAddBankCard { std::nullopt, "6222000033334444", "SFYH",   "广州分行",
                                      "86",         "440000",           "440100", code };
          },
          "ok" },
        { "a listed bank without region",
          [](const QString &code) {
              return ReqAddBankCard { std::nullopt, "6222",       "SFYH",       "x",
                                      std::nullopt, std::nullopt, std::nullopt, code };
          },
          "开户地区填写有误" },
        { "a wrong code",
          [](const QString &) {
              return ReqAddBankCard { std::nullopt, "6222",       "QTYH",       "x",
                                      std::nullopt, std::nullopt, std::nullopt, "000000" };
          },
          "验证码错误" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = sendCode();
        Outcome o;
        // Success is mapped to "ok" and a refusal keeps the peer's text, so a single expected
        // column covers both endings.
        BankCardApi::addBankCard(c.request(code), noting(o, [](const BaseResponse &e) {
                                     return e.isSuccess() ? QStringLiteral("ok") : e.msg;
                                 }));
        EXPECT_FALSE(Loading::isShowing());
        ASSERT_TRUE(settle(o));
        EXPECT_EQ(o.payload, c.outcome);
        // Holds for rows without a region too: a field left as nullopt still goes out as a key.
        EXPECT_EQ(sentKeys(BankCardApi::addPath),
                  QStringList({ "id", "cardNo", "bankCode", "branchName", "country", "province",
                                "city", "code" }));
    }
    EXPECT_EQ(sentKeys(BankCardApi::sendCodePath), QStringList({ "email", "type" }));
    auto list = cards();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[2].branchName, "某银行 中环分行");

    // Modify the card just added, then delete it.
    const QString id = QString::number(list[3].id);
    Outcome modified;
    // The same call modifies a card when an id is given, so the count stays at four. sendCode() is
    // an argument here, so its whole round trip ends before the change is sent.
    BankCardApi::addBankCard(
        { id, "6222000055556666", "SFYH", "深圳分行", "86", "440000", "440300", sendCode() },
        noting(modified));
    ASSERT_TRUE(settle(modified));
    EXPECT_EQ(modified.successes, 1) << modified.payload.toStdString();
    EXPECT_EQ(sentBody(BankCardApi::addPath).value("id").toString(), id);
    list = cards();
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[3].cardNoEdit, "6222000055556666");
    // The tail is worked out on the model by this call: 6222000055556666 gives 6666.
    list[3].fillCardTail();
    EXPECT_EQ(list[3].cardTail, "6666");

    Outcome deleted;
    BankCardApi::deleteBankCard({ id, sendCode() }, noting(deleted));
    ASSERT_TRUE(settle(deleted));
    EXPECT_EQ(deleted.payload, "解绑成功");
    EXPECT_EQ(cards().size(), 3);

    // Success with an empty message delivers empty text.
    m_peer->route("POST", BankCardApi::deletePath,
                  [](const PeerRequest &) { return PeerReply::ok({}, QString()); });
    Outcome empty;
    // The card is already gone and the code is made up; neither matters, because the replaced
    // route answers without looking at the request.
    BankCardApi::deleteBankCard({ id, "1" }, noting(empty, [](const BaseResponse &e) {
                                    return e.msg.isEmpty() ? QStringLiteral("empty") : e.msg;
                                }));
    ASSERT_TRUE(settle(empty));
    EXPECT_EQ(empty.successes, 1);
    EXPECT_EQ(empty.payload, "empty");
}

TEST_F(BankCardApiTest, InstitutionAccountChangeUsesItsOwnKeys)
{
    // m_user points at the peer's own record, so this turns the account into an institution on the
    // server side. It must precede the first list request, which then returns one card.
    m_user->organUserType = 1;
    auto list = cards();
    ASSERT_EQ(list.size(), 1);
    // A copy, because the list is overwritten after the change and the old number is still needed
    // for comparison.
    const BankCardListModel card = list[0];
    Outcome o;
    BankCardApi::addOrganBankCard({ QString::number(card.id), "新名称有限公司", card.cardNoEdit,
                                    card.bankName, card.swiftCode, card.pathCode, card.bankAddress,
                                    sendCode() },
                                  noting(o));
    ASSERT_TRUE(settle(o));
    EXPECT_EQ(o.successes, 1) << o.payload.toStdString();
    EXPECT_EQ(sentKeys(BankCardApi::addOrganPath),
              QStringList({ "id", "bankUser", "bankAccount", "bankName", "swiftCode", "pathCode",
                            "bankAddress", "code" }));
    list = cards();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].bankAccount, "新名称有限公司")
        << "the name is read back from \"bankAccount\"";
    EXPECT_EQ(list[0].cardNoEdit, card.cardNoEdit);

    // The address differs from the logged-in user's, so the peer refuses and the text arrives
    // through the failure callback.
    Outcome wrongEmail;
    BankCardApi::sendEmailCode(
        { "someone@else.test", "2" }, [&](const QString &m) { wrongEmail.success(m); },
        [&](const QString &m) { wrongEmail.failure(m); });
    ASSERT_TRUE(settle(wrongEmail));
    EXPECT_EQ(wrongEmail.payload, "邮箱与账户不符");
}

} // namespace
