// The institution form, the e-mail code step and the deletion against the test peer: the
// checks and the request of the institution form, the countdown of the send button on a short
// tick, the saves and the deletion with the code the peer e-mailed, and the request log.
#include "card_forms_fixture.h"
#include "dialog/mine/bank_card/email_vef_page.h"
#include "dialog/mine/bank_card/my_card_organ_pop_page.h"
#include "dialog/mine/bank_card/my_email_code_page.h"
#include "dialog/mine/bank_card/my_email_send_code_page.h"
#include "utils/common/app_tool.h"
#include "widgets/cross_button.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_field_page.h"

namespace {

using namespace cardformstest;
using namespace std::chrono_literals;

// A full countdown changes the button text 61 times, so at this tick it takes about a second
// instead of a minute.
constexpr auto kShortTick = 15ms;

class CodeStepsTest : public CardFormsTest
{
protected:
    // Looked up at each call and not kept, because tests close one dialog and open another, which
    // has its own button.
    MyEmailSendCodePage *sendButton() { return find<MyEmailSendCodePage>("sendCodeButton"); }

    // Records every text the send button's state takes from now on.
    QStringList &recordTexts(EmailCodeCountdown *countdown, std::function<QString()> text)
    {
        // The list starts with the text shown now, so a recording begun while idle opens with the
        // idle caption. The caller gets a reference to the member, which keeps growing as signals
        // arrive.
        m_texts = { text() };
        // The recorder is the connection's context object, so the connection ends with the fixture
        // even if the countdown should outlive it.
        QObject::connect(countdown, &EmailCodeCountdown::stateChanged, &m_recorder,
                         [this, text] { m_texts << text(); });
        return m_texts;
    }
    static QStringList fullCountdown()
    {
        // The expected list has 62 entries: the idle caption, 59S down to 0S, and the idle caption
        // again. 60 itself is not shown.
        QStringList texts { "获取验证码" };
        for (int s = 59; s >= 0; --s)
            texts << QString::number(s) + "S";
        texts << "获取验证码";
        return texts;
    }

    QObject m_recorder;
    QStringList m_texts;
};

TEST_F(CodeStepsTest, OrganFormChecksSixBoxesAndSendsTheTextsAsTyped)
{
    start(peer::FundsModes::organEmail);
    MyCardOrganPopPage *page = MyCardOrganPopPage::open();
    testsupport::drainEvents();
    EXPECT_EQ(page->width(), 360);
    EXPECT_EQ(page->findChild<MyAlertFieldPage *>("bankNameField")->controller()->width(), 220);

    const std::pair<const char *, const char *> boxes[] = {
        { "bankAccountField", "请输入银行账户名" }, { "bankNumberField", "请输入银行账号" },
        { "bankNameField", "请输入银行名称" },      { "swiftCodeField", "请输入SWIFT代码" },
        { "routeField", "请输入汇款路径号码" },     { "bankAddressField", "请输入银行地址" },
    };
    const QStringList typed { " 示范机构 ", "6123456789", "示范银行", "DEMOHKHH", "012",
                              "香港中环" };
    // The form reports the first box that fails, so the array must follow its checking order. In
    // round i the boxes before i are filled: at i = 1 the name is in, and both the empty number
    // box and "- -" must bring the account number message.
    for (int i = 0; i < 6; ++i) {
        submit();
        EXPECT_EQ(lastToast(), QString::fromUtf8(boxes[i].second));
        // Blanks fail as empty; the number box needs a digit, not only blanks and hyphens.
        typeInto(boxes[i].first, i == 1 ? QStringLiteral("- -") : QStringLiteral(" \u3000"));
        submit();
        EXPECT_EQ(lastToast(), QString::fromUtf8(boxes[i].second)) << boxes[i].first;
        typeInto(boxes[i].first, typed[i]);
    }
    EXPECT_EQ(topDialog(), page);
    submit();
    ASSERT_NE(qobject_cast<MyEmailCodePage *>(topDialog()), nullptr);
    // The form's controller must be gone once the code step is on top, so the texts typed have to
    // travel on with the request.
    EXPECT_EQ(kit::Registry::instance().find<MyCardOrganPopLogic>(), nullptr);

    // The code has to be asked for first, since peerCode() stands for the one the peer has just
    // e-mailed.
    sendCode();
    typeInto("codeField", peerCode());
    // Counted after the code was sent, so that a toast from that step is not taken for one from
    // the save.
    const int toasts = m_toasts.size();
    submit();
    settle(kSaveOrgan);
    const PeerRequest sent = m_peer.lastRequest(kSaveOrgan);
    EXPECT_EQ(sent.bodyKeys().mid(0, 8), (QStringList { "id", "bankUser", "bankAccount", "bankName",
                                              "swiftCode", "pathCode", "bankAddress", "code" }));
    // A new account carries a null id; a modification carries the id of the selected card.
    EXPECT_TRUE(sent.json.value("id").isNull());
    EXPECT_EQ(sent.json.value("bankUser"), " 示范机构 ") << "name box, sent as typed";
    EXPECT_EQ(sent.json.value("bankAccount"), "6123456789") << "number box";
    EXPECT_EQ(sent.json.value("code"), peerCode());
    EXPECT_EQ(m_toasts.size(), toasts) << "an institution save shows no toast";
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(m_reloadCount, 1);
    EXPECT_EQ(account().organBankCards.size(), 2);
    // Neither the account number nor the code may be readable in the request log.
    EXPECT_TRUE(logHides("6123456789"));
    EXPECT_TRUE(logHides(peerCode()));
}

TEST_F(CodeStepsTest, OrganAccountNumberTypedWithLeadingZerosIsSentAsShown)
{
    start(peer::FundsModes::organEmail);
    MyCardOrganPopPage *page = MyCardOrganPopPage::open();
    testsupport::drainEvents();
    const std::pair<const char *, const char *> texts[] = {
        { "bankAccountField", "示范机构" }, { "bankNameField", "示范银行" },
        { "swiftCodeField", "DEMOHKHH" },   { "routeField", "012" },
        { "bankAddressField", "香港中环" },
    };
    for (const auto &[field, text] : texts)
        typeInto(field, QString::fromUtf8(text));
    QLineEdit *number = page->findChild<MyAlertFieldPage *>("bankNumberField")->controller();
    number->setFocus();
    // Typed key by key so that the box handles each digit as it would for a user. Any detour
    // through a number would turn 004123456789 into 4123456789.
    QTest::keyClicks(number, "004123456789");
    EXPECT_EQ(number->text(), "004123456789");
    submit();
    ASSERT_NE(qobject_cast<MyEmailCodePage *>(topDialog()), nullptr);
    sendCode();
    typeInto("codeField", peerCode());
    submit();
    settle(kSaveOrgan);
    EXPECT_EQ(m_peer.lastRequest(kSaveOrgan).json.value("bankAccount"), "004123456789");
}

TEST_F(CodeStepsTest, OrganFormModifiesTheSelectedAccountAndWidensInEnglish)
{
    start(peer::FundsModes::organEmail, 0, true);
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    // A copy taken before the form opens, to compare the prefilled boxes and the request with.
    const BankCardListModel card = *m_list->state().selectCard;
    MyCardOrganPopPage *page = MyCardOrganPopPage::open();
    testsupport::drainEvents();
    EXPECT_GE(page->width(), 410); // and wider when a caption needs it
    EXPECT_EQ(page->findChild<MyAlertFieldPage *>("bankNameField")->controller()->width(), 245);
    EXPECT_EQ(page->findChild<MyAlertFieldPage *>("bankAccountField")->text(), card.bankAccount);
    EXPECT_EQ(page->findChild<MyAlertFieldPage *>("bankNumberField")->text(), card.cardNoEdit);
    // Nothing has been typed, so the request must be built from the prefilled boxes alone.
    const ReqAddOrganBankCard request = page->logic()->request();
    EXPECT_EQ(request.id, QString::number(card.id));
    // The names cross over here: the card's bankAccount holds the account name and goes out as
    // bankUser, while the number in cardNoEdit goes out as bankAccount.
    EXPECT_EQ(request.bankUser, card.bankAccount);
    EXPECT_EQ(request.bankAccount, card.cardNoEdit);
    EXPECT_EQ(request.pathCode, card.pathCode);
}

TEST_F(CodeStepsTest, CountdownStartsOnAcceptanceAndRunsFrom59To0)
{
    start();
    // Constructed directly and presented by hand so that the short tick can be passed in.
    auto *page = new MyEmailCodePage(false, ReqAddBankCard(), std::nullopt, kShortTick);
    kit::Overlay::present(page, {});
    // The view shows the address on its next refresh after the state has it.
    testsupport::waitUntil(
            [&] { return !page->findChild<FieldDisablePage *>("emailField")->value().isEmpty(); });
    EXPECT_EQ(page->findChild<FieldDisablePage *>("emailField")->value(),
              AppTool::emailStar(m_user->email));
    EXPECT_NE(page->findChild<FieldDisablePage *>("emailField")->value(), m_user->email);
    EXPECT_EQ(page->size(), QSize(350, 190));

    MyEmailCodeState &state = page->logic()->state();
    // Recording starts before the tap, otherwise the first texts could be missed. The state is
    // held by reference, so the page has to stay open while texts are recorded.
    const QStringList &texts = recordTexts(page->logic()->countdown(), [&state] { return state.sendString; });
    click(sendButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kSendCode) == 1; }));
    const PeerRequest asked = m_peer.lastRequest(kSendCode);
    EXPECT_EQ(asked.bodyKeys().mid(0, 2), (QStringList { "email", "type" }));
    EXPECT_EQ(asked.json.value("email"), m_user->email) << "the full address";
    EXPECT_EQ(asked.json.value("type"), "2");
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->logic()->isCountingDown(); }));
    click(sendButton()); // before the first tick: the countdown already runs
    // The size check keeps the wait from ending before the first tick, when the button may still
    // count as ready to send.
    ASSERT_TRUE(testsupport::waitUntil([&] { return texts.size() > 1 && state.isCanSend; }));
    EXPECT_EQ(texts, fullCountdown());
    EXPECT_EQ(m_peer.requestCount(kSendCode), 1) << "taps during the countdown send nothing";
    EXPECT_EQ(sendButton()->text(), "获取验证码");
    sendCode(2);
    EXPECT_EQ(m_peer.requestCount(kSendCode), 2) << "enabled again after 0S";
}

TEST_F(CodeStepsTest, AFailedSendStartsNoCountdownAndClosingStopsARunningOne)
{
    start();
    auto *page = new MyEmailCodePage(false, ReqAddBankCard(), std::nullopt, kShortTick);
    kit::Overlay::present(page, {});
    testsupport::waitUntil([&] { return !page->logic()->state().email.isEmpty(); });
    // The fault is expected to hit one request: the second send further down goes through without
    // it being cleared.
    m_peer.injectFault(kSendCode, PeerFault::errorEnvelope("1", QStringLiteral("发送过于频繁")));
    sendCode();
    EXPECT_EQ(lastToast(), "发送过于频繁");
    // 100 ms is more than six short ticks, long enough for a countdown started by mistake to show.
    pause(100);
    EXPECT_FALSE(page->logic()->isCountingDown());
    EXPECT_EQ(sendButton()->text(), "获取验证码");

    sendCode(2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sendButton()->isCanSend(); }));
    QPointer<MyEmailCodeLogic> logic = page->logic();
    click(page->findChild<CrossButton *>());
    // The registry entry must be gone as soon as the close button is clicked, whereas the object
    // itself is checked after the events have drained, which leaves room for deferred deletion.
    EXPECT_EQ(kit::Registry::instance().find<MyEmailCodeLogic>(), nullptr);
    testsupport::drainEvents();
    EXPECT_TRUE(logic.isNull()) << "the controller and its countdown are gone";

    // A new dialog starts idle.
    auto *again = new MyEmailCodePage(false, ReqAddBankCard(), std::nullopt, kShortTick);
    kit::Overlay::present(again, {});
    testsupport::drainEvents();
    // 60 is the idle value, one above the first number shown, so a new dialog has inherited
    // nothing from the countdown that was cut short.
    EXPECT_EQ(again->logic()->state().countdownTime, 60);
    EXPECT_EQ(sendButton()->text(), "获取验证码");
}

TEST_F(CodeStepsTest, SaveNeedsACodeAndAWrongOneKeepsTheDialogOpen)
{
    start(QStringLiteral("demo@quorvex.test"), 0, true);
    ReqAddBankCard request;
    // The id of the selected card makes this a modification, which is why the success toast below
    // speaks of a change.
    request.id = QString::number(m_list->state().selectCard->id);
    request.cardNo = "6222021234561234";
    request.bankCode = "SFYH";
    request.branchName = "深圳分行";
    request.country = "86";
    request.province = "440000";
    request.city = "440300";
    MyEmailCodePage *page = MyEmailCodePage::open(request);
    testsupport::drainEvents();
    // Blanks count as no code: the check fails in the dialog and nothing reaches the peer.
    typeInto("codeField", QStringLiteral("  "));
    submit();
    EXPECT_EQ(lastToast(), "请输入验证码");
    pause();
    EXPECT_EQ(m_peer.requestCount(kSave), 0);

    // Never asked for: the server decides.
    typeInto("codeField", QStringLiteral("000000"));
    submit();
    settle(kSave);
    EXPECT_EQ(lastToast(), "验证码错误");
    EXPECT_EQ(topDialog(), page);
    // The refused code stays in its box for the user to correct.
    EXPECT_EQ(page->findChild<MyAlertFieldPage *>("codeField")->text(), "000000");
    EXPECT_EQ(m_reloadCount, 0);

    sendCode();
    typeInto("codeField", peerCode());
    submit();
    // The refused save was the first request, so the accepted one is the second. The list reloads
    // for the accepted one alone.
    settle(kSave, 2);
    EXPECT_EQ(lastToast(), "修改成功");
    EXPECT_EQ(m_reloadCount, 1);
}

TEST_F(CodeStepsTest, DeletionRemovesTheCardSelectedAtOpeningWithoutAToast)
{
    logIn();
    // The account gets its two cards before start() selects index 1, which would not exist with a
    // single card.
    peer::FundsModes::setCards(account(), 2);
    start(QStringLiteral("demo@quorvex.test"), 1);
    // Copied, because the selection moves to another card below while the dialog must still delete
    // this one.
    const BankCardListModel chosen = *m_list->state().selectCard;
    EmailVefPage *page = EmailVefPage::open();
    testsupport::drainEvents();
    EXPECT_EQ(page->size(), QSize(350, 224)) << "one line names the card";
    EXPECT_EQ(page->findChild<FieldDisablePage *>("emailField")->value(),
              AppTool::emailStar(m_user->email));
    select(0, false); // the list moving on does not change the card deleted

    submit();
    EXPECT_EQ(lastToast(), "请输入验证码");
    sendCode();
    EXPECT_EQ(m_peer.lastRequest(kSendCode).json.value("email"), m_user->email);
    typeInto("codeField", peerCode());
    const int toasts = m_toasts.size();
    submit();
    settle(kDelete);
    const PeerRequest sent = m_peer.lastRequest(kDelete);
    EXPECT_EQ(sent.bodyKeys().mid(0, 2), (QStringList { "id", "code" }));
    EXPECT_EQ(sent.json.value("id"), QString::number(chosen.id));
    EXPECT_EQ(sent.json.value("code"), peerCode());
    EXPECT_EQ(m_toasts.size(), toasts);
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(m_reloadCount, 1);
    ASSERT_EQ(account().bankCards.size(), 1);
    // One card being left is not enough: it must also be a different one from the card chosen at
    // opening.
    EXPECT_NE(account().bankCards.at(0).toObject().value("id").toInteger(), chosen.id);
    EXPECT_TRUE(logHides(peerCode()));
}

TEST_F(CodeStepsTest, ARefusedDeletionIsAToastAndTheDialogStays)
{
    start(QStringLiteral("demo@quorvex.test"), 0);
    EmailVefPage *page = EmailVefPage::open(kShortTick);
    testsupport::drainEvents();
    typeInto("codeField", QStringLiteral("111111"));
    submit();
    settle(kDelete);
    EXPECT_EQ(lastToast(), "验证码错误");
    EXPECT_EQ(topDialog(), page);
    EXPECT_EQ(account().bankCards.size(), 2);
    EXPECT_EQ(m_reloadCount, 0);

    // The deletion dialog counts down as the change dialog does.
    sendCode();
    // Waits until the button is disabled, so that the next tap surely falls within the countdown.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sendButton()->isCanSend(); }));
    click(sendButton());
    // 50 ms is about three ticks of some sixty, so the countdown is still running when the
    // requests are counted.
    pause(50);
    EXPECT_EQ(m_peer.requestCount(kSendCode), 1);
}

} // namespace
