// The trade account strip over the main window's session state: the three account states,
// the asset figures with and without a CNH record, the refresh button and the open-account
// button, each redrawn when the main window announces its update ids.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "pages/main/main_logic.h"
#include "pages/trade/account/trade_account_page.h"
#include "pages/trade/account/trade_account_refresh.h"
#include "pages/trade/account/trade_account_show_page.h"
#include "pages/trade/account/trade_information_page.h"
#include "pages/trade/account/trade_title_page.h"
#include "pages/trade/order_trade/common/trade_login_page.h"
#include "services/bean/unit_asset_info.h"
#include "trade_page_fixture.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"

namespace {

// The tests write account states straight into the main window's session, then read the widgets
// back. The strip is built only after login and the asset load, so that a late answer does not
// replace the figures a test sets.
class TradeAccountStrip : public TradePageFixture
{
protected:
    void SetUp() override
    {
        TradePageFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before m_peer and the session are used.
        if (HasFatalFailure())
            return;
        DeploymentSettings deployment = m_peer.deployment();
        deployment.openAccountUrl = QStringLiteral("https://open.quorvex.test/apply");
        DeploymentSettings::install(deployment);
        // Records the address instead of launching a browser, and returns true to report it as
        // opened. The lambda holds this, so TearDown has to take it out again.
        AppTool::setUrlOpener([this](const QUrl &url) {
            m_opened << url.toString();
            return true;
        });
        logIn(kDemo);
        m_main = start();
        answered(kAssets);
        m_strip = std::make_unique<TradeAccountPage>();
        m_strip->resize(280, TradeAccountPage::kHeight);
        m_strip->show();
    }
    void TearDown() override
    {
        // The strip draws from the main window's state, so it goes before the base fixture takes
        // the session down.
        m_strip.reset();
        AppTool::setUrlOpener({});
        TradePageFixture::TearDown();
    }

    // Puts the session in account state `loginType` and announces it as the window does.
    void setAccount(int loginType, std::shared_ptr<UnitAssetInfo> hkd = nullptr,
                    std::shared_ptr<UnitAssetInfo> cnh = nullptr)
    {
        MainState &s = m_main->state();
        s.loginType = loginType;
        // The account is filled in for every loginType, so what the strip leaves out in a given
        // state is its own choice and not a lack of data.
        DBUserTradeAccount account;
        account.userId = 1001;
        account.accountNo = QStringLiteral("80012345");
        s.tradeAccount = account;
        // An omitted asset is null, so each call also clears the figures of the call before.
        s.hkdUnitAsset = std::move(hkd);
        s.cnhUnitAsset = std::move(cnh);
        // Writing to the state redraws nothing by itself: the ids name what changed, and the flush
        // delivers them at once so that a test can check on its next line.
        m_main->update({ QStringLiteral("UserAccount"), QStringLiteral("UnitAsset") });
        m_main->flushUpdates();
    }
    QStringList figures() const
    {
        QStringList out;
        // findChildren lists siblings in the order they were added to the parent, so the expected
        // lists depend on the HKD rows coming before the CNH ones.
        for (const TradeTitlePage *row : m_strip->assets()->findChildren<TradeTitlePage *>())
            out << row->title() + QLatin1Char('=') + row->value();
        return out;
    }
    static std::shared_ptr<UnitAssetInfo> asset(double current, double available)
    {
        auto a = std::make_shared<UnitAssetInfo>();
        a->currentCash = current;
        a->fycash = available;
        return a;
    }

    MainLogic *m_main = nullptr;
    std::unique_ptr<TradeAccountPage> m_strip;
    QStringList m_opened;
};

TEST_F(TradeAccountStrip, LoggedInShowsTheAccountAndBothCurrencies)
{
    setAccount(2, asset(12345.5, 1000), asset(88, 7.125));
    EXPECT_EQ(m_strip->height(), 260);
    EXPECT_EQ(m_strip->information()->text(), tr_("证券账号") + QStringLiteral(" 80012345"));
    EXPECT_TRUE(m_strip->information()->note().isEmpty());
    // 7.125 is exact in binary, so "7.13" shows that a half is rounded up; rounding to even would
    // give 7.12.
    EXPECT_EQ(figures(),
              QStringList({ "当前本金=12,345.50", "可用本金=1,000.00", "当前本金=88.00",
                            "可用本金=7.13" }));
    const auto rows = m_strip->assets()->findChildren<TradeTitlePage *>();
    EXPECT_EQ(rows.at(0)->valueColor(), QColor::fromRgba(TradeAccountShowPage::kGold));
    EXPECT_NE(rows.at(1)->valueColor(), QColor::fromRgba(TradeAccountShowPage::kGold));
    EXPECT_FALSE(m_strip->assets()->findChild<TradeLoginPage *>());

    // Without a CNH record its two figures are "--".
    setAccount(2, asset(12345.5, 1000));
    EXPECT_EQ(
        figures(),
        QStringList({ "当前本金=12,345.50", "可用本金=1,000.00", "当前本金=--", "可用本金=--" }));

    // The refresh button reloads the account through the main window.
    QxIconButton *refresh = m_strip->titleBar()->refreshButton();
    ASSERT_TRUE(refresh);
    // Counted before the click, so the requests of the login cannot satisfy the wait.
    const int before = int(m_peer.requests().size());
    QTest::mouseClick(refresh, Qt::LeftButton, {}, refresh->rect().center());
    EXPECT_TRUE(waitFor([&] { return int(m_peer.requests().size()) > before; }));
}

TEST_F(TradeAccountStrip, NotLoggedInAndNoAccountShowThePrompt)
{
    setAccount(1);
    EXPECT_FALSE(m_strip->titleBar()->refreshButton());
    EXPECT_EQ(m_strip->information()->text(), QStringLiteral("证券 1001"));
    EXPECT_EQ(m_strip->information()->note(), QStringLiteral("(未登录)"));
    auto *prompt = m_strip->assets()->findChild<TradeLoginPage *>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->button()->text(), QStringLiteral("登录交易账户"));
    // Its login button does nothing here.
    QTest::mouseClick(prompt->button(), Qt::LeftButton);
    EXPECT_TRUE(m_opened.isEmpty());

    // Only the account goes; loginType stays 1, so the heading keeps its form and "--" stands in
    // for the user id.
    m_main->state().tradeAccount.reset();
    m_main->update({ QStringLiteral("UserAccount") });
    m_main->flushUpdates();
    EXPECT_EQ(m_strip->information()->text(), QStringLiteral("证券 --"));

    setAccount(0);
    EXPECT_FALSE(m_strip->titleBar()->refreshButton());
    EXPECT_EQ(m_strip->information()->text(), QStringLiteral("证券"));
    EXPECT_EQ(m_strip->information()->note(), QStringLiteral("(未开户)"));
    // Looked up again, because the redraw may have replaced the earlier prompt and left the old
    // pointer dangling.
    prompt = m_strip->assets()->findChild<TradeLoginPage *>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->button()->text(), QStringLiteral("前往开户"));
    QTest::mouseClick(prompt->button(), Qt::LeftButton);
    // Exactly one entry: the address installed in SetUp, with nothing added by the earlier login
    // click.
    EXPECT_EQ(m_opened, QStringList({ "https://open.quorvex.test/apply" }));
}

} // namespace
