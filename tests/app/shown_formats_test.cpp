// The figures the running terminal shows as the order confirmations and the deposit entries
// write them, in the main window against the peer: the price as typed, the amount with the
// instrument's decimals and its currency, the quantity without separators in the quick buy and
// with them in the docked form, and a deposit's amount as its shortest decimal with at least
// one decimal.
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "dialog/trade/qx_trade_golden_page.h"
#include "order_forms.h"
#include "pages/trade/order_trade/trade_deal/trade_confirm.h"
#include "terminal_session.h"
#include "widgets/line_limited_label.h"
#include "widgets/raised_button.h"

namespace shownformats {

using namespace orderforms;
using testsupport::waitUntil;

class ShownFormats : public TerminalSession
{
protected:
    // Presses a form's order button and reads the confirmation's values; cancels it.
    QStringList confirmationOf(RaisedButton *order)
    {
        tap(order);
        TradeConfirm *confirm = nullptr;
        if (!waitUntil([&] { return (confirm = m_app->window()->findChild<TradeConfirm *>()); }))
            return { overlay()->lastToast() };
        QStringList values;
        for (const char *name : { "price", "quantity" }) {
            auto *label = confirm->findChild<QLabel *>(QLatin1String(name));
            values << (label ? label->text() : QStringLiteral("<none>"));
        }
        auto *amount = confirm->findChild<LineLimitedLabel *>(QStringLiteral("amount"));
        values << (amount ? amount->text() : QStringLiteral("<none>"));
        tap(confirm->findChild<QPushButton *>(QStringLiteral("cancelButton")));
        waitUntil([&] { return !m_app->window()->findChild<TradeConfirm *>(); });
        return values;
    }
};

TEST_F(ShownFormats, ConfirmationsWriteThePriceAsTypedAndTheirOwnQuantityForm)
{
    goToRail(TradeLogic::kPage);
    auto *docked = mainPage()->findChild<TradeNewPage *>();
    ASSERT_NE(docked, nullptr);
    TradeNewBuyLogic *dockedBuy = docked->buyPage()->logic();
    ASSERT_TRUE(load(m_peer, dockedBuy, [&] { dockedBuy->clickStock(kTencent); }));
    ASSERT_TRUE(typePrice(docked->buyPage(), QStringLiteral("384.5")));
    dockedBuy->numberChange(QStringLiteral("1000"));
    testsupport::drainEvents();
    // 384.5 × 1,000 with 00700's three decimals, its currency and a trailing blank.
    const QString amount = QStringLiteral("384,500.000 HKD ");
    EXPECT_EQ(confirmationOf(docked->buyPage()->orderButton()),
              QStringList({ "384.5", "1,000股", amount }));

    tap(mainPage()->findChild<QxClickImageAndTitleBtn *>(QStringLiteral("orderButton")));
    auto *quick = topDialogAs<QuickNewTradePage>();
    ASSERT_NE(quick, nullptr);
    QuickNewBuyLogic *quickBuy = quick->buyPage()->logic();
    ASSERT_TRUE(load(m_peer, quickBuy, [&] { quickBuy->getStockData(instrument(kTencent)); }));
    ASSERT_TRUE(typePrice(quick->buyPage(), QStringLiteral("384.5")));
    quickBuy->numberChange(QStringLiteral("1000"));
    testsupport::drainEvents();
    EXPECT_EQ(confirmationOf(quick->buyPage()->orderButton()),
              QStringList({ "384.5", "1000股", amount }));
}

// The demo account's entries: 100,000 HKD credited and 20,000 CNH crediting.
TEST_F(ShownFormats, DepositEntriesShowTheirAmountWithAtLeastOneDecimal)
{
    tap(mineButton("入金"));
    auto *entries = topDialogAs<QxTradeGoldenPage>();
    ASSERT_NE(entries, nullptr);
    QStringList texts;
    ASSERT_TRUE(waitUntil([&] {
        testsupport::drainEvents();
        auto *list = entries->findChild<QScrollArea *>(QStringLiteral("goldenList"));
        texts.clear();
        for (QLabel *label : list ? list->findChildren<QLabel *>() : QList<QLabel *>())
            texts << label->text();
        return texts.contains(QStringLiteral("100000.0"));
    })) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("20000.0"))) << texts.join('|').toStdString();
}

} // namespace shownformats
