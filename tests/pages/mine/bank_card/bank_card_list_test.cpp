// The bank-card tab against the test peer: the list load (loading indicator, an empty reply,
// a failure, the first card selected), the bar's buttons per count and role, and the checks
// and dialogs of its actions.
#include <QJsonDocument>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "pages/mine/bank_card/bank_card_fixture.h"
#include "common/color/qx_color_config.h"
#include "dialog/mine/bank_card/card_check_organ_page.h"
#include "dialog/mine/bank_card/card_check_pop_page.h"
#include "dialog/mine/bank_card/email_vef_page.h"
#include "dialog/mine/bank_card/my_card_organ_pop_page.h"
#include "dialog/mine/bank_card/my_card_pop_page.h"
#include "mine_modes.h"
#include "pages/mine/mine_page.h"
#include "widgets/button_switch_page.h"
#include "utils/eventbus/event_pop_select_result.h"

namespace {

using Button = MyCardOperatePage::Button;

// Plays a user at the bank-card tab: signs in, clicks rows and bar buttons, and reads back the
// rows, the logic's state, the toasts and the dialogs on the overlay. A card set is put on the
// peer first, since the tab asks for its list as it opens; the reply fills the logic's state, and
// rows, selection and bar are drawn from that. Replies and redraws come later than the click that
// causes them, so the tests wait for the peer's request count or a toast, and flush the logic's
// updates, before they look. Some checks call the logic directly, where the bar would stop the
// click.
class BankCardListTest : public BankCardFixture
{ };

TEST_F(BankCardListTest, FirstLoadShowsTheCardsWithTheFirstSelected)
{
    // There is no setCards before this, so the three cards are the ones the peer gives this user
    // by itself.
    openAs(Modes::email);
    // A reference into the live logic: the checks after the click below read the new selection
    // through it.
    const MyBankCardState &s = m_page->logic()->state();
    EXPECT_EQ(m_peer.lastRequest(kList).json.value("type").toString(), "1");
    ASSERT_EQ(s.cardList.size(), 3);
    EXPECT_EQ(rowNumbers(),
              (QStringList { "**** **** **** 1137", "**** **** **** 1274", "**** **** **** 1411" }))
        << "the list shows cardNo as the server sends it";
    EXPECT_EQ(child(m_page->list()->row(1), "bankName")->text(), "其他银行");
    EXPECT_EQ(s.selectIndex, 0);
    // An ASSERT, because the next line reads through selectCard and an unset one must end the test
    // here.
    ASSERT_TRUE(s.selectCard);
    EXPECT_EQ(s.selectCard->id, s.cardList[0].id);
    EXPECT_TRUE(m_page->list()->row(0)->property("selected").toBool());
    EXPECT_EQ(s.realName, "卡片样本");
    EXPECT_EQ(s.mail, Modes::email);
    EXPECT_EQ(s.organUserType, 0);

    // A click on a row selects it.
    QTest::mouseClick(m_page->list()->row(2), Qt::LeftButton);
    // Runs the pending redraw now; the rows' "selected" property is set by the drawing, not by the
    // change of state.
    m_page->logic()->flushUpdates();
    EXPECT_EQ(s.selectIndex, 2);
    EXPECT_EQ(s.selectCard->bankName, "中国银行（香港）");
    EXPECT_TRUE(m_page->list()->row(2)->property("selected").toBool());
    EXPECT_FALSE(m_page->list()->row(0)->property("selected").toBool());
}

// A redraw of the shown list (a reload, a theme switch, a database read answering) puts its new
// rows on the screen at once: drawn before a later turn of the event loop, the list would be
// drawn without them.
TEST_F(BankCardListTest, RedrawnRowsAreShownAndPlacedAtOnce)
{
    openAs(Modes::email);
    MyCardListPage *list = m_page->list();
    // A row's isVisible() is false whenever an ancestor is hidden, so without this a hidden list
    // would look like a fault of the rows.
    ASSERT_TRUE(list->isVisible());
    // Redraws the list directly, and from here to the last check no event may be processed: a wait
    // or drainEvents would let late rows appear and the test would pass for the wrong reason.
    list->setCards(m_page->logic()->state().cardList, 1);
    ASSERT_EQ(list->rowCount(), 3);
    for (int i = 0; i < list->rowCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(list->row(i)->isVisible());
        // Row i starts at i times the row height and fills the parent's width, so row 2 begins two
        // heights down.
        EXPECT_EQ(list->row(i)->geometry(),
                  QRect(0, i * MyCardListPage::kRowHeight, list->row(i)->parentWidget()->width(),
                        MyCardListPage::kRowHeight));
    }
    EXPECT_TRUE(list->row(1)->property("selected").toBool());
}

TEST_F(BankCardListTest, LoadingIndicatorCoversTheRequest)
{
    // openAs would return only after the reply, when the indicator may be gone, so its steps are
    // taken singly here. The delay has to be set before the page exists, because opening the page
    // sends the request.
    startAs(Modes::email);
    m_peer.injectFault(kList, PeerFault::delay(400));
    m_page = new MyBankCardPage;
    show(m_page);
    EXPECT_TRUE(m_overlay->isLoading());
    answered(kList);
    // Waited for, since the page handles the reply a little after the peer has answered it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !m_overlay->isLoading(); }));
    EXPECT_EQ(m_page->logic()->state().cardList.size(), 3);
}

TEST_F(BankCardListTest, EmptyReplyAndFailureKeepTheRows)
{
    openAs(Modes::email);
    // Row 1 is not the default choice, so a reload that wrongly reset the selection to row 0 would
    // be noticed.
    QTest::mouseClick(m_page->list()->row(1), Qt::LeftButton);
    const QStringList before = rowNumbers();

    setCards(Modes::email, 0);
    refresh();
    EXPECT_EQ(rowNumbers(), before);
    EXPECT_EQ(m_page->logic()->state().selectIndex, 1) << "an empty reply changes nothing";
    EXPECT_FALSE(m_overlay->isLoading());

    // The error envelope's message is the text expected as the toast; the page adds nothing to it.
    m_peer.injectFault(
        kList, PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("银行卡查询失败")));
    refresh();
    // value() returns an empty string for index -1, so if no toast came the check fails plainly,
    // where last() on an empty list would be undefined.
    EXPECT_EQ(m_toasts.value(m_toasts.size() - 1), "银行卡查询失败");
    EXPECT_EQ(rowNumbers(), before);
    EXPECT_FALSE(m_overlay->isLoading());
}

TEST_F(BankCardListTest, CardResultReloadsAndSelectsTheFirstCard)
{
    openAs(Modes::email);
    // Moves the selection off the first card, so that index 0 at the end can only be the work of
    // the reload.
    QTest::mouseClick(m_page->list()->row(2), Qt::LeftButton);
    setCards(Modes::email, 7);
    // Counted before the event is fired; answered() then waits for one request more than this, and
    // not for the one that opened the tab.
    const int before = m_peer.requestCount(kList);
    eventPopBus().fire(EventBankCardResult {});
    answered(kList, before + 1);
    m_page->logic()->flushUpdates();
    EXPECT_EQ(m_page->list()->rowCount(), 7);
    EXPECT_EQ(m_page->logic()->state().selectIndex, 0);
    EXPECT_EQ(m_page->logic()->state().selectCard->id, m_page->logic()->state().cardList[0].id);
    EXPECT_TRUE(m_page->list()->row(0)->property("selected").toBool());
}

// The bar for 0, 1 and 2 cards (in that order: an empty reply would keep the rows).
struct BarCase
{
    int count;
    // Whether each button is enabled, in the bar's order, and last whether the one-card note is
    // shown. "remove" is the Delete button, as delete is a keyword.
    bool add, modify, check, remove, note;
};

// Adds the bar helper to the list fixture. The tests of BankCardListTest are not run a second time
// for this class, since TEST_F registers a test only for the fixture it names.
class BankCardBarTest : public BankCardListTest
{
protected:
    // Takes one user through the cases on a single page: the first case opens the tab, each later
    // one changes the peer's cards and reloads with the refresh icon. Cases must therefore start
    // at 0 and rise; 2 followed by 0 would still show two cards.
    void expectBar(const QString &email, std::initializer_list<BarCase> cases)
    {
        bool open = false;
        for (const BarCase &c : cases) {
            SCOPED_TRACE(email.toStdString() + " with " + std::to_string(c.count));
            setCards(email, c.count);
            if (!open)
                openAs(email);
            else
                refresh();
            open = true;
            MyCardOperatePage *bar = m_page->operateBar();
            EXPECT_EQ(bar->button(Button::Add)->isEnabled(), c.add);
            EXPECT_EQ(bar->button(Button::Modify)->isEnabled(), c.modify);
            EXPECT_EQ(bar->button(Button::Check)->isEnabled(), c.check);
            EXPECT_EQ(bar->button(Button::Delete)->isEnabled(), c.remove);
            // isVisibleTo(bar) asks only whether the note would show if the bar did, so the result
            // does not depend on the window.
            EXPECT_EQ(bar->note()->isVisibleTo(bar), c.note);
            EXPECT_TRUE(bar->refreshButton()->isEnabled());
        }
    }
};

TEST_F(BankCardBarTest, Individual)
{
    // One card is the special case: it can be modified and viewed but not deleted, and the note
    // says why. With two cards Delete opens up and the note goes.
    expectBar(Modes::email,
              { { 0, true, false, false, false, false },
                { 1, true, true, true, false, true },
                { 2, true, true, true, true, false } });
    // The last case has hidden the note, but a hidden label keeps its text.
    EXPECT_EQ(m_page->operateBar()->note()->text(), "*仅有一张银行卡时,不可删除");
}

TEST_F(BankCardBarTest, InstitutionWithCardChanges)
{
    expectBar(Modes::organEmail,
              { { 0, true, false, false, false, false }, { 2, true, true, true, true, false } });
}

TEST_F(BankCardBarTest, InstitutionWithoutCardChanges)
{
    // Only Check ever opens up here, and it still needs a card. The note follows the count alone:
    // it shows at one card although Delete stays inert at two as well.
    expectBar(Modes::restrictedEmail,
              { { 0, false, false, false, false, false },
                { 1, false, false, true, false, true },
                { 2, false, false, true, false, false } });
}

TEST(BankCardBar, ColoursOfInertButtons)
{
    // look() needs no page: it takes the button, the number of cards and the kind of user, and
    // gives colour and enabled state together.
    const QxColorConfig colors;
    using P = MyCardOperatePage;
    // "修改" keeps its colour when only the count makes it inert.
    EXPECT_EQ(P::look(Button::Modify, 0, 0).color, colors.color43);
    EXPECT_FALSE(P::look(Button::Modify, 0, 0).enabled);
    // Two cards are enough for Modify, so this colour comes from the last argument and differs
    // from the one for an empty list.
    EXPECT_EQ(P::look(Button::Modify, 2, 1).color, colors.color29);
    EXPECT_EQ(P::look(Button::Add, 0, 1).color, colors.color30);
    EXPECT_EQ(P::look(Button::Add, 0, -1).color, QColor(0xFF2992E4));
    EXPECT_EQ(P::look(Button::Check, 0, 0).color, QColor(0xFF5C5034));
    EXPECT_EQ(P::look(Button::Delete, 1, 0).color, colors.color31);
    EXPECT_EQ(P::look(Button::Delete, 2, -1).color, QColor(0xFFFB5B51));
}

TEST_F(BankCardListTest, ActionsOpenTheIndividualsDialogs)
{
    openAs(Modes::email);
    const MyBankCardState &s = m_page->logic()->state();

    press(Button::Add);
    // qobject_cast gives null both for no dialog and for one of another class, so this one check
    // covers the two.
    EXPECT_TRUE(qobject_cast<MyCardPopPage *>(m_page->lastDialog()));
    EXPECT_FALSE(s.isModify);
    // Clears the overlay between actions; press() recognises a new dialog by the count rising
    // above what it was before the click.
    m_overlay->closeAll();

    QTest::mouseClick(m_page->list()->row(1), Qt::LeftButton);
    press(Button::Modify);
    EXPECT_TRUE(qobject_cast<MyCardPopPage *>(m_page->lastDialog()));
    // Add and Modify open the same dialog class, so isModify is what tells the two uses apart.
    EXPECT_TRUE(s.isModify);
    EXPECT_TRUE(s.isOtherBank) << "the second card is of the other bank";
    m_overlay->closeAll();

    press(Button::Check);
    auto *view = qobject_cast<CardCheckPopPage *>(m_page->lastDialog());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->detailsBox()->isVisibleTo(view));
    view->logic()->closeDialog();

    press(Button::Delete);
    auto *deletion = qobject_cast<EmailVefPage *>(m_page->lastDialog());
    ASSERT_NE(deletion, nullptr);
    // press() empties the toasts before it clicks, so anything found here came from Delete.
    EXPECT_TRUE(m_toasts.isEmpty()) << m_toasts.join('|').toStdString();
    // It names the card it deletes (the selected second one) as the list shows it.
    const auto *shown = m_page->list()->row(1);
    // The expected text is put together from the row's own labels, so the test compares dialog and
    // list with each other and not with fixed words.
    const QString bank = shown->findChild<QLabel *>("bankName")->text();
    const QString number = shown->findChild<QLabel *>("cardNo")->text();
    EXPECT_TRUE(number.startsWith("****")) << "masked";
    EXPECT_EQ(deletion->findChild<QLabel *>("deletedCard")->text(),
              "删除银行卡：" + bank + " " + number);
}

TEST_F(BankCardListTest, InstitutionsGetTheirFormAndViewAlsoForAnOtherBankAccount)
{
    openAs(Modes::organEmail);
    press(Button::Add);
    EXPECT_TRUE(qobject_cast<MyCardOrganPopPage *>(m_page->lastDialog()));
    m_overlay->closeAll();
    press(Button::Modify);
    EXPECT_TRUE(qobject_cast<MyCardOrganPopPage *>(m_page->lastDialog()));
    m_overlay->closeAll();

    QTest::mouseClick(m_page->list()->row(1), Qt::LeftButton); // bankCode "QTYH"
    press(Button::Check);
    auto *view = qobject_cast<CardCheckOrganPage *>(m_page->lastDialog());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), QSize(360, 410));
    const std::pair<const char *, const char *> rows[] = {
        { "accountNameRow", "示范机构有限公司" },
        { "accountRow", "012-888-9022" },
        { "bankNameRow", "其他银行" },
        { "swiftRow", "OTHRHKHH" },
        { "pathRow", "" },
        { "addressRow", "香港中环示范大厦18楼" },
    };
    for (const auto &[name, value] : rows)
        EXPECT_EQ(view->row(name)->value(), QString::fromUtf8(value)) << name;
    // CardCheckPopLogic is the controller of the personal view; the institution's view must not
    // leave one in the registry.
    EXPECT_EQ(kit::Registry::instance().find<CardCheckPopLogic>(), nullptr);
}

TEST_F(BankCardListTest, RestrictedInstitutionMayOnlyView)
{
    openAs(Modes::restrictedEmail);
    // Nothing answers an inert button, so each of these two presses waits out the full second in
    // press(). Running into that limit is not a failure there.
    press(Button::Add);
    press(Button::Delete);
    EXPECT_EQ(m_page->lastDialog(), nullptr) << "inert buttons open nothing";
    press(Button::Check);
    EXPECT_TRUE(qobject_cast<CardCheckOrganPage *>(m_page->lastDialog()));
}

TEST_F(BankCardListTest, FrozenAccountMayOnlyView)
{
    // Two cards satisfy the count checks of Modify and Delete, so the refusals below can only come
    // from the frozen account.
    setCards(peer::MineModes::frozenEmail(), 2);
    openAs(peer::MineModes::frozenEmail());
    for (Button b : { Button::Add, Button::Modify, Button::Delete }) {
        press(b);
        // Compares the whole list, so a second toast from the same press would fail too.
        EXPECT_EQ(m_toasts, QStringList { "当前状态不能操作此功能！" }) << b;
        EXPECT_EQ(m_page->lastDialog(), nullptr);
    }
    press(Button::Check);
    EXPECT_TRUE(qobject_cast<CardCheckPopPage *>(m_page->lastDialog()));
    EXPECT_TRUE(m_toasts.isEmpty());
}

TEST_F(BankCardListTest, CountChecksOfModifyAndDelete)
{
    setCards(Modes::email, 1);
    openAs(Modes::email);
    MyBankCardLogic *logic = m_page->logic();
    // Called on the logic because with one card the Delete button is inert and a click would not
    // get as far as this check.
    logic->deleteCard();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !m_toasts.isEmpty(); }));
    EXPECT_EQ(m_toasts.last(), "该银行卡不可删除");

    // Before any card was listed.
    delete m_page;
    // TearDown deletes m_page as well, so the pointer must not keep the old address. From here on
    // the logic is asked of the new page.
    m_page = nullptr;
    setCards(Modes::email, 0);
    // openPage and not openAs, because the user is still signed in. The new page starts without
    // rows, which a reload to 0 cards on the old page could not bring about.
    openPage();
    m_toasts.clear();
    for (auto action : { &MyBankCardLogic::modifyCard, &MyBankCardLogic::deleteCard }) {
        m_toasts.clear();
        (m_page->logic()->*action)();
        EXPECT_TRUE(testsupport::waitUntil([&] { return !m_toasts.isEmpty(); }));
        EXPECT_EQ(m_toasts.last(), "您还没有添加银行卡");
    }
    EXPECT_EQ(m_page->lastDialog(), nullptr);
}

TEST_F(BankCardListTest, BeforeTheStoredUserIsReadTheAccountCountsAsNotOpened)
{
    startAs(Modes::email);
    // A logic without a page and without a turn of the event loop before the call: the stored user
    // cannot have been read yet, and the toast must come at once, as it is not waited for.
    MyBankCardLogic logic;
    logic.checkCard();
    EXPECT_EQ(m_toasts, QStringList { "您还没有开户" });
}

TEST_F(BankCardListTest, WithoutAnEnabledAccountEveryActionSaysSo)
{
    // openAs cannot be used, as it expects the account to become open, which does not happen for
    // this user.
    logIn(kNobody);
    m_page = new MyBankCardPage;
    show(m_page);
    answered(kList);
    MyBankCardLogic *logic = m_page->logic();
    for (auto action : { &MyBankCardLogic::addCard, &MyBankCardLogic::modifyCard,
                         &MyBankCardLogic::deleteCard, &MyBankCardLogic::checkCard }) {
        m_toasts.clear();
        (logic->*action)();
        EXPECT_TRUE(testsupport::waitUntil([&] { return !m_toasts.isEmpty(); }));
        EXPECT_EQ(m_toasts, QStringList { "您还没有开户" });
    }
    EXPECT_EQ(m_page->lastDialog(), nullptr);
}

// The peer's hook sets the count over HTTP, as a tester would with curl.
TEST_F(BankCardListTest, PeerHookSetsTheNumberOfCards)
{
    openAs(Modes::email);
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(m_peer.httpBaseUrl() + "PeerControl/bankCards"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *reply = network.post(
        request, QJsonDocument(QJsonObject { { "email", Modes::email }, { "count", 7 } }).toJson());
    // The hook must have answered before the reload is sent, or the list could still come with the
    // old number of cards.
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }));
    reply->deleteLater();
    refresh();
    EXPECT_EQ(m_page->list()->rowCount(), 7);
}

} // namespace

namespace {

// "我的" → "银行卡" as the terminal builds it: the mine tab's third sub-tab is the card list.
TEST_F(BankCardListTest, MineTabShowsTheDemoCards)
{
    startAs(kDemo);
    // Kept apart from m_page, which stays null, so the test deletes this page itself before
    // TearDown runs.
    auto *mine = new MinePage;
    show(mine);
    QTest::mouseClick(mine->tabSwitch()->segment(2), Qt::LeftButton);
    answered(kList);
    auto *cards = qobject_cast<MyBankCardPage *>(mine->subPage(2));
    ASSERT_NE(cards, nullptr);
    cards->logic()->flushUpdates();
    EXPECT_TRUE(cards->isVisibleTo(mine));
    ASSERT_EQ(cards->list()->rowCount(), 2);
    // This number shows its first four digits while the other user's are starred throughout: the
    // list does no masking of its own.
    EXPECT_EQ(child(cards->list()->row(0), "cardNo")->text(), "6222 **** **** 1234");
    EXPECT_EQ(child(cards->list()->row(1), "bankName")->text(), "其他银行");
    EXPECT_EQ(kit::Registry::instance().find<MyBankCardLogic>(), cards->logic());
    delete mine;
}

} // namespace
