// The two openers of the quick-order dialog as the terminal wires them: the main window's
// bottom-bar 下单 (no instrument) and the stock page's 下单 (the instrument it shows); a frozen
// account gets the freeze toast and no dialog.
#include "quick_fixture.h"

#include "pages/main/main_page.h"
#include "pages/stock/stock_logic.h"
#include "pages/stock/stock_page.h"
#include "widgets/qx_click_image_and_title_btn.h"

namespace {

// Keeps the host page of the running test in m_host, so that teardown can remove it whichever page
// a test built. Both tests press the same button twice, first with a state that refuses and then
// with one that lets the dialog open.
class QuickOpeners : public QuickFixture
{
protected:
    void TearDown() override
    {
        // The source is set through a static call and would outlive the test, so it is taken out
        // first. Dialogs are closed and their pending events run while the host still exists, and
        // the base teardown comes last.
        AppTool::setAccountStateSource({});
        m_overlay->closeAll();
        testsupport::drainEvents();
        delete m_host;
        QuickFixture::TearDown();
    }
    // Answers inside the call itself, so the opener has the state before the click returns. State
    // 2 leads to the freeze toast, state 1 to the dialog.
    void accountState(qint64 state)
    {
        AppTool::setAccountStateSource(
            [state](std::function<void(std::optional<qint64>)> answer) { answer(state); });
    }
    // The 下单 button of `host` that is not inside `exclude`.
    QWidget *orderButton(QWidget *host, QWidget *exclude = nullptr) const
    {
        // findChildren searches the whole tree, so a main page also yields the button of the stock
        // page nested in it.
        for (auto *b : host->findChildren<QxClickImageAndTitleBtn *>(QStringLiteral("orderButton")))
            if (!exclude || !exclude->isAncestorOf(b))
                return b;
        return nullptr;
    }
    QuickNewTradePage *shownDialog()
    {
        // A timeout is not reported here: the cast gives null for anything but the quick-order
        // page, and the callers assert on that.
        testsupport::waitUntil([&] { return m_overlay->dialogCount() == 1; });
        return qobject_cast<QuickNewTradePage *>(m_overlay->topDialog());
    }

    QWidget *m_host = nullptr;
};

TEST_F(QuickOpeners, TheBottomBarOpensTheDialogEmptyUnlessTheAccountIsFrozen)
{
    auto *main = new MainPage(&m_window);
    m_host = main;
    main->resize(m_window.size());
    testsupport::drainEvents();
    QWidget *button = orderButton(main, main->findChild<StockPage *>());
    ASSERT_TRUE(button);

    accountState(2);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(toasted(QStringLiteral("当前状态不能操作此功能！")));
    // Runs what the click may have posted, so a dialog opened late would still be counted.
    testsupport::drainEvents();
    EXPECT_EQ(m_overlay->dialogCount(), 0);

    accountState(1);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QuickNewTradePage *dialog = shownDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->stock());
    testsupport::drainEvents();
    ASSERT_TRUE(dialog->buyPage());
    EXPECT_FALSE(dialog->buyPage()->logic()->state().stockInfo);
    EXPECT_TRUE(dialog->buyPage()->logic()->state().stockCodeVC.text().isEmpty());
}

TEST_F(QuickOpeners, TheStockPageOpensTheDialogOnItsInstrument)
{
    auto *stockPage = new StockPage(&m_window);
    m_host = stockPage;
    stockPage->resize(m_window.size());
    stockPage->logic()->state().stockInfo = entry(kTencent);
    testsupport::drainEvents();
    QWidget *button = orderButton(stockPage);
    ASSERT_TRUE(button);

    accountState(2);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    ASSERT_TRUE(toasted(QStringLiteral("当前状态不能操作此功能！")));
    EXPECT_EQ(m_overlay->dialogCount(), 0);

    accountState(1);
    // Counted before the click, so the wait below is for the request this opening causes and not
    // for an earlier one.
    const int rules = m_peer.requestCount(kRules);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QuickNewTradePage *dialog = shownDialog();
    ASSERT_TRUE(dialog);
    answered(kRules, rules + 1);
    QuickNewBuyState &s = dialog->buyPage()->logic()->state();
    ASSERT_TRUE(s.stockInfo);
    EXPECT_EQ(s.stockInfo->innerCode, kTencent);
    EXPECT_EQ(s.stockCodeVC.text(), entry(kTencent)->name);
}

} // namespace
