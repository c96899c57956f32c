/*
 * Drives the account panel against the fake peer and checks what it shows and which dialogs it
 * opens. The tests log in through startAs, show a new panel, then change the shared session state
 * and announce the change by id so that the panel redraws. Clicks on the operation bar are
 * followed through the logic's dialogRequested signal, the overlay's dialogs and the collected
 * toasts. Where expected figures come from the same static functions the panel uses, the tests
 * check the wiring and leave the arithmetic to others.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <functional>

#include "dialog/mine/exchange_page.h"
#include "dialog/mine/my_transfer_page.h"
#include "dialog/mine/statement/mine_statement_page.h"
#include "dialog/trade/qx_trade_golden_page.h"
#include "dialog/trade/trade_with_drop_page.h"
#include "dialog/mine/today_rate_page.h"
#include "mine_fixture.h"
#include "pages/mine/fund_page.h"
#include "peer_fault.h"
#include "pages/mine/my_account_for_page.h"
#include "pages/mine/my_account_page.h"
#include "pages/mine/my_operation_page.h"
#include "pages/mine/my_refresh_page.h"
#include "pages/mine/my_title_show_page.h"
#include "common/color/qx_color_config.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class AccountPanelTest : public MineFixture
{
protected:
    // Changes the session state as the main window would and lets the panel redraw.
    void announce(MainLogic *main, const QStringList &ids)
    {
        // Writing a field of the state tells nobody, so the change is named by id. Flushing
        // delivers the pending update now, and draining the events lets the panel finish its
        // redraw before the test reads it.
        main->update(ids);
        main->flushUpdates();
        drainEvents();
    }

    static void click(QWidget *widget)
    {
        // A child that the panel does not show comes in as null. The ASSERT ends only this helper,
        // so the calling test continues without the click.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
};

TEST_F(AccountPanelTest, PanelShowsTheSessionByAccountState)
{
    MainLogic *main = startAs(kDemo);
    auto *panel = new MyAccountPage;
    show(panel);
    MainState &s = main->state();

    // Logged in: refresh button, user card with the live principal, operation bar.
    ASSERT_NE(panel->header()->refreshButton(), nullptr);
    EXPECT_EQ(child(panel->userCard(), "realName")->text(), QStringLiteral("陈大文"));
    EXPECT_EQ(child(panel->userCard(), "accountNo")->text(), QStringLiteral("80012345"));
    EXPECT_EQ(child(panel->userCard(), "notLoggedIn"), nullptr);
    EXPECT_NE(child(panel->userCard(), "genderMan"), nullptr);
    // The principal is kept as a number so that the live change below can be checked as this value
    // plus 1000.
    const double principal = MyAccountForPage::getCurrentBJ(&s, m_store.rateMaps);
    EXPECT_EQ(panel->userCard()->principalLabel()->text(),
              MyAccountForPage::principalText(principal));
    EXPECT_FALSE(panel->operations()->isEmpty());
    // Row 0 is the HKD record and row 1 the CNH one; the column is the kind given to
    // textShowPrice, so column 0 is the current cash.
    EXPECT_EQ(panel->assets()->valueLabel(0, 0)->text(),
              MyTitleShowPage::textShowPrice(s.hkdUnitAsset.get(), 0).text);

    // A live change of the HKD figures moves the principal and the table.
    s.hkdUnitAsset->currentCash += 1000;
    announce(main, { "UnitAsset" });
    EXPECT_EQ(panel->userCard()->principalLabel()->text(),
              MyAccountForPage::principalText(principal + 1000));
    EXPECT_EQ(panel->assets()->valueLabel(0, 0)->text(),
              MyTitleShowPage::textShowPrice(s.hkdUnitAsset.get(), 0).text);

    // Enabled but not logged in: no refresh, no bar, the account marked.
    s.loginType = 1;
    announce(main, { "UserAccount" });
    EXPECT_EQ(panel->header()->refreshButton(), nullptr);
    EXPECT_TRUE(panel->operations()->isEmpty());
    ASSERT_NE(child(panel->userCard(), "notLoggedIn"), nullptr);
    EXPECT_EQ(child(panel->userCard(), "notLoggedIn")->text(), QStringLiteral(" (未登录)"));

    // No trade account: the account-opening card; the table still shows, "--" without records.
    s.loginType = 0;
    // Dropping the CNH record leaves row 1 without data while row 0 keeps its own, which shows
    // that the rows are filled independently.
    s.cnhUnitAsset.reset();
    announce(main, { "UserAccount", "UnitAsset" });
    EXPECT_NE(child(panel->userCard(), "openAccountCard"), nullptr);
    EXPECT_EQ(child(panel->userCard(), "realName"), nullptr);
    EXPECT_TRUE(panel->operations()->isEmpty());
    EXPECT_EQ(panel->assets()->valueLabel(1, 0)->text(), "--");
    EXPECT_EQ(panel->assets()->valueLabel(1, 9)->text(), "--");
    EXPECT_NE(panel->assets()->valueLabel(0, 0)->text(), "--");
    EXPECT_EQ(panel->assets()->captionLabel(0, 4)->toolTip(), QStringLiteral("总入金-总出金"));
}

TEST_F(AccountPanelTest, ReviewNoticeAndAccountLinkOpenTheirPages)
{
    // Starts from the peer's settings so that the requests still reach it, and changes only the
    // two addresses whose opening is checked.
    DeploymentSettings settings = m_peer.deployment();
    settings.annualUpdateUrl = "https://example.test/annual";
    settings.openAccountUrl = "https://example.test/open";
    DeploymentSettings::install(settings);
    QStringList opened;
    AppTool::setUrlOpener([&](const QUrl &url) {
        opened << url.toString();
        return true;
    });
    MainLogic *main = startAs(kDemo);
    auto *panel = new MyAccountPage;
    show(panel);
    MainState &s = main->state();

    // The notice shows for 1, for 2 and when no value is present; only 0, set further down, hides
    // it. The -1 in the message merely marks the missing value in a failure text.
    for (const std::optional<qint64> annual :
         { std::optional<qint64>(1), std::optional<qint64>(2), std::optional<qint64>() }) {
        s.user->annualState = annual;
        announce(main, { "UserAccount" });
        EXPECT_NE(panel->reviewNotice(), nullptr) << annual.value_or(-1);
    }
    // The loop ended with no value set, so this click is made on the notice in that state.
    click(panel->reviewNotice());
    s.user->annualState = 0;
    announce(main, { "UserAccount" });
    EXPECT_EQ(panel->reviewNotice(), nullptr);

    s.loginType = 0;
    announce(main, { "UserAccount" });
    click(child(panel->userCard(), "openAccountLink"));
    // The exact list proves the order, one opening per click, and that showing the notice or the
    // card opens nothing by itself.
    EXPECT_EQ(opened, (QStringList { "https://example.test/annual", "https://example.test/open" }));
}

TEST_F(AccountPanelTest, RefreshReloadsAssetsWithTheOverlayAndTheUser)
{
    startAs(kDemo);
    auto *panel = new MyAccountPage;
    show(panel);
    // Forgets the requests made during login and first display, so that the counts of exactly one
    // below belong to the refresh click.
    m_peer.clearRequests();
    // A slow answer keeps the loading layer up long enough to be seen.
    m_peer.injectFault(kAssets, PeerFault::delay(400));
    click(panel->header()->refreshButton());
    EXPECT_TRUE(waitUntil([&] { return m_overlay->isLoading(); }))
        << "the asset reload shows the loading layer";
    answered(kAssets);
    answered(kUserInfo);
    EXPECT_EQ(m_peer.requestCount(kAssets), 1);
    EXPECT_EQ(m_peer.requestCount(kUserInfo), 1);
    // The layer has to go once the answers are in; left up, it would keep the panel covered.
    EXPECT_TRUE(waitUntil([&] { return !m_overlay->isLoading(); }));
}

TEST_F(AccountPanelTest, BarOffersTheOperationsOfTheRole)
{
    MainLogic *main = startAs(kDemo);
    auto *panel = new MyAccountPage;
    show(panel);
    // The flags are the expected state of the buttons for each role. Exchange and statement are
    // active in all three, 机构内转 only for -1, while role 1 loses deposit and cash as well.
    const struct
    {
        int role;
        bool deposit, cash, exchange, transfer, statement;
    } roles[] = {
        { 0, true, true, true, false, true },
        { -1, true, true, true, true, true },
        { 1, false, false, true, false, true },
    };
    for (const auto &r : roles) {
        main->state().organUserType = r.role;
        announce(main, { "UserAccount" });
        // The bar is asked for again after each announcement, so the test does not rely on the old
        // one surviving a redraw.
        MyOperationPage *bar = panel->operations();
        EXPECT_EQ(bar->button("入金")->isEnabled(), r.deposit) << r.role;
        EXPECT_EQ(bar->button("提现")->isEnabled(), r.cash) << r.role;
        EXPECT_EQ(bar->button("换汇")->isEnabled(), r.exchange) << r.role;
        EXPECT_EQ(bar->button("机构内转")->isEnabled(), r.transfer) << r.role;
        EXPECT_EQ(bar->button("结单")->isEnabled(), r.statement) << r.role;
    }
    // Role 1 (the last one drawn): a disabled button is inert.
    QSignalSpy requests(panel->logic(), &MyAccountLogic::dialogRequested);
    click(panel->operations()->button("入金"));
    // Gives a queued request time to arrive, so that the count of zero is not just read too early.
    drainEvents();
    EXPECT_EQ(requests.count(), 0);
    // The colour is compared in the #AARRGGBB form, because the style sheet holds it with its
    // alpha part.
    EXPECT_TRUE(panel->operations()->button("入金")->styleSheet().contains(
        QxColorConfig().color29.name(QColor::HexArgb)));

    // In either language every title is drawn at the size of its neighbours, and whole: the
    // longer English titles widen their buttons.
    for (const bool english : { false, true }) {
        // The buttons are looked up by the same Chinese keys in both languages; only the shown
        // titles change.
        Messages::instance()->switchLanguage(english);
        announce(main, { "UserAccount" });
        MyOperationPage *bar = panel->operations();
        for (const char *key : { "入金", "提现", "换汇", "机构内转", "结单" }) {
            QPushButton *button = bar->button(QString::fromUtf8(key));
            EXPECT_TRUE(button->styleSheet().contains("font-size:14px")) << key;
            QFont font = button->font();
            // The size drawn comes from the style sheet, so it is set on the copied font before
            // measuring. A button wider than the measured title shows it without cutting.
            font.setPixelSize(14);
            EXPECT_GT(button->width(), QFontMetrics(font).horizontalAdvance(button->text())) << key;
        }
    }
    // The language belongs to a shared instance, so it is set back for the tests that follow.
    Messages::instance()->switchLanguage(false);
}

TEST_F(AccountPanelTest, FrozenAccountGetsTheToastInsteadOfAMoneyDialog)
{
    MainLogic *main = startAs(peer::MineModes::frozenEmail());
    // A disabled button is inert and would give no toast. Role -1 is the one of the tested roles
    // that also activates 机构内转, so all four clicks get as far as the account check.
    main->state().organUserType = -1; // every button active
    main->update({ "UserAccount" });
    auto *panel = new MyAccountPage;
    show(panel);
    QSignalSpy requests(panel->logic(), &MyAccountLogic::dialogRequested);
    for (const char *key : { "入金", "提现", "换汇", "机构内转" }) {
        // Emptied for each button, so that the comparison below demands exactly one toast per
        // click.
        m_toasts.clear();
        click(panel->operations()->button(key));
        EXPECT_TRUE(waitUntil([&] { return !m_toasts.isEmpty(); })) << key;
        EXPECT_EQ(m_toasts, QStringList { QStringLiteral("当前状态不能操作此功能！") }) << key;
    }
    // Lets a late request or dialog appear before both counts are checked for zero.
    drainEvents();
    EXPECT_EQ(requests.count(), 0);
    EXPECT_EQ(m_overlay->dialogCount(), 0);

    // The statement is not held back by the frozen state. It is also the first request the spy
    // records, so entry 0 must carry the Statement value.
    click(panel->operations()->button("结单"));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(requests.at(0).at(0).value<MyAccountLogic::Dialog>(),
              MyAccountLogic::Dialog::Statement);
}

TEST_F(AccountPanelTest, BarOpensTheDialogsAndOnlyTheExplanationClosesOnATapOutside)
{
    startAs(kDemo);
    auto *panel = new MyAccountPage;
    show(panel);

    click(panel->operations()->button("换汇"));
    // The exchange dialog is waited for, while the rate and explanation dialogs further down are
    // expected as soon as the click returns.
    ASSERT_TRUE(waitUntil([&] { return m_overlay->dialogCount() == 1; }));
    EXPECT_NE(qobject_cast<ExchangePage *>(m_overlay->topDialog()), nullptr);
    // The dialog's parent is the mask that covers the window. The point (2, 2) is near its corner,
    // clear of the dialog, and so counts as a tap outside.
    QWidget *mask = m_overlay->topDialog()->parentWidget();
    QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(2, 2));
    drainEvents();
    EXPECT_EQ(m_overlay->dialogCount(), 1) << "a tap outside keeps the exchange dialog";
    // Each part starts with no open dialog, since the next one expects a count of exactly 1.
    m_overlay->closeAll();
    drainEvents();

    panel->operations()->todayRateButton()->setFocus();
    QTest::mouseClick(panel->operations()->todayRateButton(), Qt::LeftButton);
    ASSERT_EQ(m_overlay->dialogCount(), 1);
    EXPECT_NE(qobject_cast<TodayRatePage *>(m_overlay->topDialog()), nullptr);
    m_overlay->closeAll();
    drainEvents();

    click(panel->operations()->assetDescLink());
    ASSERT_EQ(m_overlay->dialogCount(), 1);
    auto *fund = qobject_cast<FundPage *>(m_overlay->topDialog());
    ASSERT_NE(fund, nullptr);
    EXPECT_EQ(fund->width(), FundPage::kWidth);
    EXPECT_EQ(child(fund, "label_9")->text(), tr_("持仓盈亏") + "(HKD)");
    EXPECT_NE(child(fund, "definition_10"), nullptr);
    QTest::mouseClick(fund->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    drainEvents();
    EXPECT_EQ(m_overlay->dialogCount(), 0) << "the explanation closes on a tap outside";
}

// The money operations of the bar open the terminal's own dialogs once the account check passed.
TEST_F(AccountPanelTest, MoneyOperationsOpenTheirDialogs)
{
    // This login brings the role that activates all the buttons used below, 机构内转 included, so the
    // test does not set one.
    MainLogic *main = startAs(peer::MineModes::organEmail());
    main->update({ "UserAccount" });
    auto *panel = new MyAccountPage;
    show(panel);
    // Every dialog has its own class, so each row carries a small function that tests for it by
    // cast. 换汇 has no row because the previous test opens it.
    const struct
    {
        const char *key;
        std::function<bool(QWidget *)> is;
    } cases[] = {
        { "入金", [](QWidget *w) { return qobject_cast<QxTradeGoldenPage *>(w) != nullptr; } },
        { "提现", [](QWidget *w) { return qobject_cast<TradeWithDropPage *>(w) != nullptr; } },
        { "机构内转", [](QWidget *w) { return qobject_cast<MyTransferPage *>(w) != nullptr; } },
        { "结单", [](QWidget *w) { return qobject_cast<MineStatementPage *>(w) != nullptr; } },
    };
    for (const auto &c : cases) {
        click(panel->operations()->button(c.key));
        // The count must be 1 before topDialog is read; stopping here keeps a missing dialog from
        // being examined.
        ASSERT_TRUE(waitUntil([&] { return m_overlay->dialogCount() == 1; })) << c.key;
        EXPECT_TRUE(c.is(m_overlay->topDialog())) << c.key;
        EXPECT_EQ(panel->lastDialog(), m_overlay->topDialog()) << c.key;
        // Without this the next click would bring the count to 2 and the wait for exactly 1 would
        // fail.
        m_overlay->closeAll();
        drainEvents();
    }
}

} // namespace
