/*
 * Tests the financing panel from the stored application id to the request the server receives. A
 * test signs a user in, logs the trade account in so that the local row holds the application id,
 * and opens the panel, which loads its configuration and, given an id, the contract. With a
 * contract the panel is read-only; without one the user picks a period and a ratio from pop-up
 * lists and applies. The outcome of an application and the reloaded records decide whether the
 * button may send again. Events on two buses link the panel with the records, and the fixture
 * counts the refresh events.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "theme_support.h"
#include "finance_apply_modes.h"
#include "pages/mine/finance_apply/configuration_item.h"
#include "pages/mine/finance_apply/finance_apply_page.h"
#include "pages/mine/finance_apply/finance_box.h"
#include "pages/mine/mine_fixture.h"
#include "utils/http/http_manager.h"
#include "services/api/login_api.h"
#include "state_b.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/translation/messages.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/raised_button.h"

namespace {

using peer::FinanceApplyModes;
using testsupport::drainEvents;
using testsupport::waitUntil;

const QString kFinanceApplyConfig = QStringLiteral("FinanceAppAPI/userApplyRecord/recordPullList");
const QString kRecord = QStringLiteral("FinanceAppAPI/userApplyRecord/queryRecord");
const QString kSave = QStringLiteral("FinanceAppAPI/userApplyRecord/saveRecord");

ConfigurationItem item(const char *id, const char *content)
{
    return ConfigurationItem { QString::fromUtf8(id), QString::fromUtf8(content) };
}

// lineOf() looks a line up by the ratio's text, here stored in the item's id. With two lines for
// "1:3" the later wins, so 126% is returned and not 125%.
TEST(ConfigurationItemTest, LineOfARatioIsItsLastMatchAndNothingWithoutOne)
{
    const QList<ConfigurationItem> lines
        = { item("1:2", "130%"), item("1:3", "125%"), item("1:3", "126%") };
    EXPECT_EQ(ConfigurationItem::lineOf(lines, "1:2"), "130%");
    EXPECT_EQ(ConfigurationItem::lineOf(lines, "1:3"), "126%");
    EXPECT_EQ(ConfigurationItem::lineOf(lines, "1:8"), "");
    EXPECT_EQ(ConfigurationItem::lineOf(lines, "3"), ""); // an id is not a ratio's content
}

TEST(ConfigurationItemTest, AListWithAnItemOfTheWrongKindIsRefusedWhole)
{
    // Wraps a list the way the reply carries it, under "levelRateList", so that each case below
    // varies only the items or the key asked for.
    const auto data = [](const QJsonArray &list) {
        return QJsonValue(QJsonObject { { "levelRateList", list } });
    };
    const QJsonObject good { { "ID", "2" }, { "Content", "1:2" } };
    const auto read = ConfigurationItem::listOf(data({ good }), "levelRateList");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1);
    EXPECT_EQ(read->first().id, "2");
    EXPECT_EQ(read->first().content, "1:2");
    // The good first item does not rescue the list: a numeric ID, a missing Content or a bare
    // string among the items makes the whole result empty instead of a shorter list.
    EXPECT_FALSE(ConfigurationItem::listOf(data({ good, QJsonObject { { "ID", 3 }, { "Content", "1:3" } } }),
                                           "levelRateList"));
    EXPECT_FALSE(ConfigurationItem::listOf(data({ good, QJsonObject { { "ID", "3" } } }),
                                           "levelRateList"));
    EXPECT_FALSE(ConfigurationItem::listOf(data({ good, "1:3" }), "levelRateList"));
    // A key the reply does not have is refused too, and is not read as an empty list.
    EXPECT_FALSE(ConfigurationItem::listOf(data({ good }), "warnLineList"));
}

// Adds to the base fixture a trade-account login, access to the panel's widgets by object name,
// and a count of refresh events. The static helpers work on the pop-up currently shown, so they
// are called after the click that opens it.
class FinanceApplyTest : public MineFixture
{
protected:
    void SetUp() override
    {
        MineFixture::SetUp();
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        // The handler captures this, so the returned subscription is kept in a member whose life
        // the fixture controls.
        m_refresh = settingEventBus().on<RefreshFinanceRecord>(
            [this](const RefreshFinanceRecord &) { ++m_refreshes; });
    }

    void TearDown() override
    {
        // The subscription is given up first, so no refresh event fired during the rest of the
        // teardown counts here.
        m_refresh = {};
        PopToastManager::instance()->dissmiss();
        MineFixture::TearDown();
    }

    // Logs the securities account of `email` in and keeps its financing application id in
    // the local row, as the trade-account login does.
    void tradeLogIn(const QString &email)
    {
        const peer::DemoUser *user = stateA().userByEmail(email);
        ASSERT_NE(user, nullptr);
        std::optional<RespAccountLogin> reply;
        LoginApi::userAccountLogin(
            { .account = user->accounts.first().accountNo,
              .pwd = peer::StateA::md5(peer::StateA::demoTradePassword()) },
            [&](const RespAccountLogin &r) { reply = r; }, [](const BaseResponse &) {});
        ASSERT_TRUE(waitUntil([&] { return reply.has_value(); }));
        // The stored row is read, changed in two fields and saved, so its other values stay as the
        // sign-in left them. This needs startAs() to have run before.
        DBUserTradeAccount account
            = await(DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount));
        account.status = 1;
        account.applyId = reply->data.applyId;
        ASSERT_GT(await(DBManager::getInstance()->saveTradeAccount(account)), 0);
    }

    // The panel of `email`'s session, once its configuration has come.
    FinanceApplyPage *openPanel(const QString &email)
    {
        // The order counts: the application id must be in the local row before the panel is
        // created, because it decides between a read-only contract and an open form. The wait for
        // the configuration means the pop-up lists have their rows. A test that expects a contract
        // waits for kRecord itself.
        startAs(email);
        tradeLogIn(email);
        auto *page = new FinanceApplyPage;
        show(page);
        answered(kFinanceApplyConfig);
        return page;
    }

    // Returns a reference into the peer's own state, so a change made through it shows in the
    // peer's later replies.
    peer::PeerAccount &accountOf(const QString &email)
    {
        const peer::DemoUser *user = stateA().userByEmail(email);
        return m_peer.state<peer::StateB>().account(user->id, user->organUserType != 0);
    }

    static FinanceBox *box(QWidget *page, const char *name)
    {
        return page->findChild<FinanceBox *>(QString::fromUtf8(name));
    }
    static QString text(QWidget *page, const char *name)
    {
        if (FinanceBox *b = box(page, name))
            return b->text();
        QLabel *label = page->findChild<QLabel *>(QString::fromUtf8(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    static void click(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        // Clicks the centre and then runs the pending events, so a list opened or closed by the
        // click is in its new state on return. Tests that need two presses in a row call QTest
        // directly.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        drainEvents();
    }
    // The rows of the drop-down list shown.
    static QList<QLabel *> listRows()
    {
        QWidget *layer = PopToastManager::instance()->currentLayer();
        // Empty when no pop-up is open, so a size check in the caller reports it.
        return layer ? layer->findChildren<QLabel *>(QStringLiteral("pickRow")) : QList<QLabel *>();
    }
    static QWidget *listContent()
    {
        QWidget *layer = PopToastManager::instance()->currentLayer();
        if (!layer)
            return nullptr;
        // The two lists have different names, and the first one found in the current layer is
        // taken; null means that neither is open.
        for (const char *name : { "periodList", "ratioList" })
            if (auto *w = layer->findChild<QWidget *>(QString::fromUtf8(name)))
                return w;
        return nullptr;
    }
    // Opens the list of `boxName` and clicks its row `index`.
    void choose(QWidget *page, const char *boxName, int index)
    {
        click(box(page, boxName));
        const QList<QLabel *> rows = listRows();
        // The rows exist once the list is open, so they are fetched after the click, and the index
        // is checked before it is used.
        ASSERT_GT(rows.size(), index);
        click(rows.at(index));
        drainEvents();
    }
    static RaisedButton *applyButton(QWidget *page)
    {
        return page->findChild<RaisedButton *>(QStringLiteral("applyButton"));
    }

    kit::Subscription m_refresh;
    int m_refreshes = 0;
};

TEST_F(FinanceApplyTest, ContractInForceIsAskedForByItsIdAndShownReadOnly)
{
    FinanceApplyPage *page = openPanel(kDemo);
    answered(kRecord);
    const QList<PeerRequest> asked = m_peer.requestsTo(kRecord);
    // One request, carrying the id of the contract in effect: the panel asks for that contract
    // instead of searching a list.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().json.value("id").toInteger(),
              peer::StateB::effectFinanceId(stateA().userByEmail(kDemo)->id));

    EXPECT_EQ(text(page, "financeAccount"),
              "证券  " + stateA().userByEmail(kDemo)->accounts.first().accountNo);
    EXPECT_EQ(text(page, "financeCurrency"), "HKD");
    EXPECT_EQ(text(page, "periodBox"), "3个月");
    EXPECT_EQ(text(page, "ratioBox"), "1:2");
    EXPECT_EQ(text(page, "yearRate"), "6.8%");
    EXPECT_EQ(text(page, "warnLine"), "130%");
    EXPECT_EQ(text(page, "closeLine"), "110%");
    // The signs of the read-only state: no arrow on the box, and the apply button and the note
    // hidden.
    EXPECT_FALSE(box(page, "periodBox")->arrowShown());
    EXPECT_TRUE(applyButton(page)->isHidden());
    EXPECT_TRUE(page->findChild<QLabel *>("financeNote")->isHidden());

    // Neither list opens, and an announced contract does not replace the one shown.
    click(box(page, "periodBox"));
    click(box(page, "ratioBox"));
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
    // An id unlike the contract's own, so adopting it would change applyId below and cause a
    // second record request.
    eventbus().fire(EventFinanceEffect { 424242 });
    drainEvents();
    EXPECT_EQ(page->logic()->state().applyId,
              peer::StateB::effectFinanceId(stateA().userByEmail(kDemo)->id));
    testsupport::pause(150);
    EXPECT_EQ(m_peer.requestCount(kRecord), 1);
}

TEST_F(FinanceApplyTest, ContractWhoseReplyHoldsNoRecordShowsDashes)
{
    // Emptied before the panel opens. The panel still asks for its contract, and the reply without
    // a record turns these five fields into dashes.
    demoAccount().financeRecords = QJsonArray();
    FinanceApplyPage *page = openPanel(kDemo);
    answered(kRecord);
    for (const char *name : { "periodBox", "ratioBox", "yearRate", "warnLine", "closeLine" })
        EXPECT_EQ(text(page, name), "--") << name;
}

TEST_F(FinanceApplyTest, OpenFormAsksForNoContractAndAnnouncedContractIsAdoptedOnce)
{
    FinanceApplyPage *page = openPanel(FinanceApplyModes::email());
    // Without an application id there is nothing to ask for. The panel shows its hints instead,
    // such as "请选择" in the period box.
    EXPECT_EQ(m_peer.requestCount(kRecord), 0);
    EXPECT_EQ(text(page, "periodBox"), "请选择");
    EXPECT_TRUE(box(page, "periodBox")->showsHint());
    EXPECT_EQ(text(page, "yearRate"), "以实际审批额度为准");
    EXPECT_EQ(text(page, "warnLine"), "--");
    EXPECT_FALSE(applyButton(page)->isHidden());

    // The records announce a contract in effect: the panel takes it and shows it read-only;
    // a later announcement is ignored.
    const qint64 demoContract = peer::StateB::effectFinanceId(stateA().userByEmail(kDemo)->id);
    const peer::PeerAccount &demo = demoAccount();
    // Gives this user the demo user's records, so the peer can answer for the announced contract
    // id when the panel asks under this login.
    accountOf(FinanceApplyModes::email()).financeRecords = demo.financeRecords;
    eventbus().fire(EventFinanceEffect { demoContract });
    answered(kRecord);
    // A different id, so a second adoption would show twice: in the request count and in applyId.
    eventbus().fire(EventFinanceEffect { demoContract + 1 });
    testsupport::pause(150);
    drainEvents();
    ASSERT_EQ(m_peer.requestCount(kRecord), 1);
    EXPECT_EQ(m_peer.lastRequest(kRecord).json.value("id").toInteger(), demoContract);
    EXPECT_EQ(page->logic()->state().applyId, demoContract);
    EXPECT_EQ(text(page, "ratioBox"), "1:2");
    EXPECT_TRUE(applyButton(page)->isHidden());
}

TEST_F(FinanceApplyTest, ListsTakeTheirHeightFromTheCountAndLinesFollowTheRatioChosen)
{
    // Must be set before the panel opens, because the panel loads its configuration then.
    m_peer.state<peer::StateB>().financeConfig = FinanceApplyModes::wideConfig();
    FinanceApplyPage *page = openPanel(FinanceApplyModes::email());

    click(box(page, "periodBox"));
    ASSERT_NE(listContent(), nullptr);
    // Rows are 30 high, so nine would need 270 and the list stops at 240. The seven ratios below
    // need 210 and get exactly that.
    EXPECT_EQ(listContent()->height(), 240); // nine periods scroll
    EXPECT_EQ(listContent()->width(), 240);
    EXPECT_EQ(listRows().size(), 9);
    click(listRows().at(7));
    EXPECT_FALSE(PopToastManager::instance()->isShowing());
    EXPECT_EQ(text(page, "periodBox"), "12个月");
    // The state keeps the id, which is what an application sends, while the box shows the label.
    EXPECT_EQ(page->logic()->state().periodId, "12");

    click(box(page, "ratioBox"));
    ASSERT_NE(listContent(), nullptr);
    EXPECT_EQ(listContent()->height(), 7 * 30);
    // Each case chooses the ratio of that row; the lines are those of the ratio, never the
    // previous ratio's.
    const struct
    {
        int row;
        const char *ratio, *warn, *close;
    } cases[] = {
        { 1, "1:3", "126%", "108%" }, // the later of two warning lines
        { 6, "1:8", "--", "--" }, // no line of its own
        { 0, "1:2", "130%", "110%" },
    };
    for (const auto &c : cases) {
        // The first case finds the list already open from the click above; the later ones have to
        // open it again, since choosing a row closes it.
        if (c.row != 1)
            click(box(page, "ratioBox"));
        ASSERT_GT(listRows().size(), c.row);
        click(listRows().at(c.row));
        EXPECT_EQ(text(page, "ratioBox"), c.ratio);
        // The order of the cases matters: "1:8" follows "1:3", so lines left over from the
        // previous ratio would read 126% and 108% where dashes are expected. "1:2" then shows that
        // the lines come back.
        EXPECT_EQ(text(page, "warnLine"), c.warn) << c.ratio;
        EXPECT_EQ(text(page, "closeLine"), c.close) << c.ratio;
    }
    // The last case chose "1:2", whose id is "2".
    EXPECT_EQ(page->logic()->state().ratioId, "2");
}

TEST_F(FinanceApplyTest, ChecksComeInOrderAndSendNothing)
{
    FinanceApplyPage *page = openPanel(FinanceApplyModes::email());
    // Nothing is chosen yet, so two checks would fail, but only the one for the period speaks.
    // Once a period is chosen, the next press gets as far as the ratio.
    click(applyButton(page));
    waitUntil([this] { return !m_toasts.isEmpty(); });
    EXPECT_EQ(m_toasts, QStringList { "请选择有效周期" });
    choose(page, "periodBox", 0);
    click(applyButton(page));
    // Waits for a second toast, because the first is still in the list and last() would return it.
    waitUntil([this] { return m_toasts.size() > 1; });
    EXPECT_EQ(m_toasts.last(), "请选择融资比例");
    EXPECT_EQ(m_peer.requestCount(kSave), 0);
}

TEST_F(FinanceApplyTest, FrozenAccountIsToldSoAndSendsNothing)
{
    FinanceApplyPage *page = openPanel(FinanceApplyModes::frozenEmail());
    // Both choices are made, so the checks for period and ratio pass and the account's state is
    // what stops the application.
    choose(page, "periodBox", 0);
    choose(page, "ratioBox", 0);
    click(applyButton(page));
    waitUntil([this] { return !m_toasts.isEmpty(); });
    EXPECT_EQ(m_toasts, QStringList { "当前状态不能操作此功能！" });
    // The toast alone does not prove that nothing was sent, so a late request gets 150 ms to reach
    // the peer.
    testsupport::pause(150);
    EXPECT_EQ(m_peer.requestCount(kSave), 0);
}

TEST_F(FinanceApplyTest, InstitutionOfRoleMinusOneSeesADimButtonThatDoesNothing)
{
    FinanceApplyPage *page = openPanel(FinanceApplyModes::organEmail());
    // With both choices made, a missing one cannot be what holds the application back; the role
    // is.
    choose(page, "periodBox", 0);
    choose(page, "ratioBox", 0);
    RaisedButton *apply = applyButton(page);
    EXPECT_FALSE(apply->isHidden());
    EXPECT_EQ(apply->fillColor(), QColor(FinanceApplyPage::kApplyDimColor));
    click(apply);
    testsupport::pause(200);
    // Unlike the frozen account, which is told why, this user gets no message: the press on the
    // dim button has no effect at all.
    EXPECT_TRUE(m_toasts.isEmpty());
    EXPECT_EQ(m_peer.requestCount(kSave), 0);
    // After a live switch to the light theme the dim gold is the gold faded into the pale panel,
    // not the dark theme's brown.
    ThemeUtils::setUpdateDelay(1);
    ASSERT_TRUE(testsupport::switchThemeLive(true));
    // applyDimColor() follows the theme in use, whereas kApplyDimColor, compared above, is the
    // dark theme's value.
    EXPECT_EQ(applyButton(page)->fillColor(), FinanceApplyPage::applyDimColor());
    EXPECT_GT(applyButton(page)->fillColor().lightness(),
              QColor(FinanceApplyPage::kApplyColor).lightness());
    // Stores and applies the earlier theme again, so later tests find the colours they compare
    // with.
    testsupport::storeTheme(false);
    ThemeUtils::applyStored();
    ThemeUtils::setUpdateDelay(250);
}

TEST_F(FinanceApplyTest, DoublePressSendsOneApplicationWithTheChosenIds)
{
    FinanceApplyPage *page = openPanel(FinanceApplyModes::email());
    choose(page, "periodBox", 2); // "6个月", id "6"
    choose(page, "ratioBox", 1); // "1:3", id "3"
    RaisedButton *apply = applyButton(page);
    EXPECT_EQ(apply->fillColor(), QColor(FinanceApplyPage::kApplyColor));
    // The two presses follow each other directly. The click() helper would run events in between,
    // and this test wants the second press to come while the first application is still on its
    // way.
    QTest::mouseClick(apply, Qt::LeftButton);
    QTest::mouseClick(apply, Qt::LeftButton);
    answered(kSave);
    // The refresh event comes after the accepted reply has been handled, so waiting for it makes
    // the toast and the count below ready to check.
    waitUntil([this] { return m_refreshes > 0; });

    const QList<PeerRequest> sent = m_peer.requestsTo(kSave);
    ASSERT_EQ(sent.size(), 1);
    const QStringList keys = sent.first().bodyKeys();
    // Compares the first four keys with their order; the fields after them are left unchecked.
    EXPECT_EQ(keys.mid(0, 4),
              (QStringList { "businessType", "leverRate", "effectMonth", "accountNo" }));
    EXPECT_EQ(sent.first().json.value("businessType").toString(), "3");
    // The id of "1:3", not its text; effectMonth likewise carries the id "6" and not "6个月".
    EXPECT_EQ(sent.first().json.value("leverRate").toString(), "3");
    EXPECT_EQ(sent.first().json.value("effectMonth").toString(), "6");
    EXPECT_EQ(sent.first().json.value("accountNo").toString(),
              stateA().userByEmail(FinanceApplyModes::email())->accounts.first().accountNo);
    EXPECT_TRUE(m_toasts.contains("融资申请已提交"));
    EXPECT_EQ(m_refreshes, 1);
    // The choices stay.
    EXPECT_EQ(text(page, "periodBox"), "6个月");
    EXPECT_EQ(text(page, "ratioBox"), "1:3");
}

TEST_F(FinanceApplyTest, AcceptedApplicationKeepsApplyInertUntilTheRecordsListNoneUnderReview)
{
    FinanceApplyPage *page = openPanel(FinanceApplyModes::email());
    choose(page, "periodBox", 0);
    choose(page, "ratioBox", 0);
    click(applyButton(page));
    answered(kSave);
    // The records reload after the application and still list it under review.
    answered(kRecord);
    RaisedButton *apply = applyButton(page);
    EXPECT_EQ(apply->fillColor(), QColor(FinanceApplyPage::kApplyDimColor));
    // The peer would count a second application, so an unchanged count after this press shows that
    // the dim button is inert and not merely recoloured.
    click(apply);
    testsupport::pause(150);
    EXPECT_EQ(m_peer.requestCount(kSave), 1);

    // Refused at review: the next load of the records lets a new application go.
    ASSERT_TRUE(FinanceApplyModes::review(accountOf(FinanceApplyModes::email()), "applyFail"));
    settingEventBus().fire(RefreshFinanceRecord {});
    answered(kRecord, 2);
    // The same button object is used throughout: it was dim before the reload and is full gold
    // after it, with no new choice made.
    EXPECT_EQ(apply->fillColor(), QColor(FinanceApplyPage::kApplyColor));
    click(apply);
    answered(kSave, 2);
    EXPECT_EQ(m_peer.requestCount(kSave), 2);
}

TEST_F(FinanceApplyTest, RefusedApplicationShowsTheServersMessageAndMayBeSentAgain)
{
    // An application already under review: the server refuses a second one.
    accountOf(FinanceApplyModes::email()).financeRecords = QJsonArray { [this] {
        // Takes the demo user's first record as a pattern and changes its status, so the peer
        // finds an application under review when the new one arrives.
        QJsonObject record = demoAccount().financeRecords.at(0).toObject();
        record.insert("statusVal", "applyCheck");
        return record;
    }() };
    FinanceApplyPage *page = openPanel(FinanceApplyModes::email());
    choose(page, "periodBox", 0);
    choose(page, "ratioBox", 0);
    click(applyButton(page));
    answered(kSave);
    waitUntil([this] { return !m_toasts.isEmpty(); });
    EXPECT_EQ(m_toasts.last(), "已有待审核的融资申请");
    // A refusal changes nothing in the records, so no refresh is fired. The button keeps its full
    // colour, and a second press reaches the server, as the wait for a second request shows.
    EXPECT_EQ(m_refreshes, 0);
    EXPECT_EQ(applyButton(page)->fillColor(), QColor(FinanceApplyPage::kApplyColor));
    click(applyButton(page));
    answered(kSave, 2);
}

TEST_F(FinanceApplyTest, AnApplicationWhoseAnswerIsLostIsSentOnceToldOnceAndKeepsApplyInert)
{
    FinanceApplyPage *page = openPanel(FinanceApplyModes::email());
    choose(page, "periodBox", 0);
    choose(page, "ratioBox", 0);
    // The server files the application, then the connection drops before its answer.
    HttpManager::getInstance()->dropConnections();
    // The fault stays in force until clearFaults() below, so a repeated application would be filed
    // and lost as well, and would show in the request count.
    m_peer.injectFault(kSave, PeerFault::actThenClose(), -1);
    RaisedButton *apply = applyButton(page);
    QTest::mouseClick(apply, Qt::LeftButton);
    QTest::mouseClick(apply, Qt::LeftButton);
    const QString unknown = HttpManager::unknownOutcomeText();
    ASSERT_TRUE(waitUntil([this, unknown] { return m_toasts.contains(unknown); }));
    // With the outcome unknown, the panel turns to the records to learn whether the application
    // was filed. The third press comes after that reload, when the button must still be inert.
    answered(kRecord);
    QTest::mouseClick(apply, Qt::LeftButton);
    testsupport::pause(300);
    drainEvents();
    m_peer.clearFaults();
    // Three presses and a lost answer make one request: neither the user nor the HTTP layer sends
    // the application again.
    EXPECT_EQ(m_peer.requestCount(kSave), 1);
    EXPECT_EQ(m_toasts.count(unknown), 1) << m_toasts.join(" | ").toStdString();
    // The success text must not appear, because no answer confirmed the application even though
    // the server filed it.
    EXPECT_FALSE(m_toasts.contains("融资申请已提交"));
    EXPECT_EQ(m_refreshes, 1) << "the records reload";
    // The reloaded records hold the application under review: "申请" stays inert.
    EXPECT_EQ(apply->fillColor(), QColor(FinanceApplyPage::kApplyDimColor));
}

} // namespace

#include "pages/mine/mine_page.h"

namespace {

// Repeats the core checks of the read-only contract with the panel where the user meets it, inside
// the "mine" page. The unnamed namespace opened again above is the same one within this source
// file, so the fixture and its helpers are still in reach.
TEST_F(FinanceApplyTest, MineTabShowsThePanelWithTheDemoContract)
{
    startAs(kDemo);
    // As in openPanel(), the trade login comes before the page is created, so the panel inside it
    // finds the application id.
    tradeLogIn(kDemo);
    auto *mine = new MinePage;
    show(mine);
    answered(kRecord);
    // Found by type, because here the page creates the panel itself and the test holds no pointer
    // to it.
    auto *panel = mine->findChild<FinanceApplyPage *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), MinePage::kFinanceWidth);
    EXPECT_EQ(text(panel, "financeAccount"),
              "证券  " + stateA().userByEmail(kDemo)->accounts.first().accountNo);
    EXPECT_EQ(text(panel, "periodBox"), "3个月");
    EXPECT_EQ(text(panel, "ratioBox"), "1:2");
    EXPECT_EQ(text(panel, "yearRate"), "6.8%");
    EXPECT_EQ(text(panel, "closeLine"), "110%");
}

} // namespace
