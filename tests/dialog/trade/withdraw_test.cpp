// The withdrawal road against the test peer: the checks, the withdrawable amount of the
// chosen currency, the card drop-down, the direct request and the penalty confirmation.
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>

#include "dialog/mine/choose_box_page.h"
#include "dialog/trade/cash_fx_page.h"
#include "dialog/trade/trade_with_drop_page.h"
#include "funds_fixture.h"
#include "kit/confirm_guard.h"
#include "theme_support.h"
#include "utils/translation/messages.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/radio_list_tile_super.h"

namespace {

using namespace fundstest;

// Walks the withdrawal form from opening to the request it sends. A test sets cards, amounts and
// penalty rates on the peer, opens the dialog, picks a currency, which makes the form query that
// currency's figures, then types an amount, picks a card and submits. With a rate of zero the
// request goes straight out; with one above zero a confirmation dialog comes between and sends it.
// Peer values must be in place before the step that reads them: cards before opening, figures
// before the currency is picked.
class WithdrawTest : public FundsPeerTest
{
protected:
    void SetUp() override
    {
        FundsPeerTest::SetUp();
        // account() goes through m_user, which logIn fills.
        logIn();
        // HKD withdrawals go without the financing contract's penalty unless a test sets one.
        account().withdrawalInterest["HKD"] = 0.0;
    }

    TradeWithDropPage *openDialog()
    {
        // Counted from this opening: an earlier one has already had its cards.
        const int cards = m_peer.requestCount(kCards);
        TradeWithDropPage *page = TradeWithDropPage::open();
        settle(kCards, cards + 1);
        // settle follows requests to the peer; the trade account reaches the state on its own and
        // is waited for here.
        EXPECT_TRUE(testsupport::waitUntil(
            [&] { return page->logic()->state().tradeAccount.has_value(); }));
        return page;
    }
    void chooseCurrency(const QString &code)
    {
        const int before = m_peer.requestCount(kInterest);
        click(find<ChooseBoxPage>("currency" + code)->tile());
        settle(kInterest, before + 1);
    }
    void typeMoney(const QString &text)
    {
        auto *field = find<QLineEdit>("withDropMoney");
        // Unlike the deposit helper, this one replaces the amount.
        field->clear();
        QTest::keyClicks(field, text);
        testsupport::drainEvents();
    }
    // Opens the drop-down and clicks row `row`.
    void chooseCard(int row)
    {
        click(find<MyAlertButtonPage>("withDropCard")->locationKey());
        // The rows are looked up in the layer PopToastManager shows, not in the dialog.
        QWidget *layer = PopToastManager::instance()->currentLayer();
        ASSERT_NE(layer, nullptr);
        const auto rows = layer->findChildren<QLabel *>("pickRow");
        ASSERT_GT(rows.size(), row);
        click(rows.at(row));
        testsupport::drainEvents();
    }
    void submit() { click(find<QPushButton>("submitButton")); }
    QString amount() const { return find<QLineEdit>("withDropMoney")->text(); }
};

TEST_F(WithdrawTest, ChecksInOrderSendNothing)
{
    TradeWithDropPage *page = openDialog();
    EXPECT_EQ(m_peer.lastRequest(kCards).json.value("type"), "2");
    // The deposit form takes the first card by itself; here the choice stays open, and the last
    // check below needs it so.
    EXPECT_FALSE(page->logic()->state().card) << "no card is chosen for the user";
    EXPECT_EQ(page->findChild<QLabel *>("canCash")->text(), "0.00");
    const auto refusedWith = [&](const char *toast) {
        submit();
        EXPECT_EQ(lastToast(), QString::fromUtf8(toast));
    };
    refusedWith("请选择提现币种!");
    // This works with the dialog already open, as the figure is queried when the currency is
    // picked.
    peer::FundsModes::setAvailable(account(), "HKD", 800000);
    chooseCurrency("HKD");
    EXPECT_EQ(page->findChild<QLabel *>("canCash")->text(), "800,000.00");
    refusedWith("请输入提现金额");
    // A point or decimals may trail the zero; each form has to count as zero.
    for (const char *zero : { "0", "0.", "0.00" }) {
        typeMoney(zero);
        refusedWith("提现金额需大于0!");
    }
    typeMoney(".");
    EXPECT_EQ(find<QLineEdit>("withDropMoney")->text(), "0.");
    // One cent over the figure is refused, while the figure itself, typed next, gets as far as the
    // card check: the limit is inclusive.
    typeMoney("800000.01");
    refusedWith("需小于当前可提现金额!");
    typeMoney("800000");
    refusedWith("请选择银行卡");
    pause();
    EXPECT_EQ(m_peer.requestCount(kWithdraw), 0);
}

TEST_F(WithdrawTest, AllSendsTheShownFigureAsTextOncePerPress)
{
    peer::FundsModes::setAvailable(account(), "HKD", 1234.5);
    TradeWithDropPage *page = openDialog();
    chooseCurrency("HKD");
    click(page->findChild<QLabel *>("withdrawAll"));
    EXPECT_EQ(find<QLineEdit>("withDropMoney")->text(), "1,234.50");
    // Rows count from 0, so this is the second card, sent below as id * 100 + 2.
    chooseCard(1);
    EXPECT_EQ(page->findChild<QLabel *>("bankName")->text(), "其他银行");
    EXPECT_EQ(find<MyAlertButtonPage>("withDropCard")->shownText(), "其他银行  尾号5678");
    submit();
    // Pressed while the first request is on its way.
    submit();
    settle(kWithdraw);
    pause();
    EXPECT_EQ(m_peer.requestCount(kWithdraw), 1);
    const QJsonObject body = m_peer.lastRequest(kWithdraw).json;
    // Read from bodyKeys, since QJsonObject sorts its keys and can't show the order they were sent
    // in.
    EXPECT_EQ(m_peer.lastRequest(kWithdraw).bodyKeys().mid(0, 4),
              QStringList({ "accountNo", "money", "bankId", "currency" }));
    EXPECT_EQ(body.value("accountNo"), m_user->accounts.first().accountNo);
    EXPECT_EQ(body.value("money"), QJsonValue("1234.50")) << "as shown, without separators";
    EXPECT_EQ(body.value("bankId").toInteger(), m_user->id * 100 + 2);
    EXPECT_EQ(body.value("currency"), "HKD");
    EXPECT_EQ(lastToast(), "提交成功");
    EXPECT_EQ(m_overlay->dialogCount(), 0);
}

TEST_F(WithdrawTest, PenaltyConfirmationShowsTheFiguresAndSendsTheAmountAsANumber)
{
    peer::FundsModes::setAvailable(account(), "CNH", 10000.0);
    account().withdrawalInterest["CNH"] = 0.01;
    openDialog();
    chooseCurrency("CNH");
    typeMoney("2000");
    chooseCard(0);
    submit();
    // The press opens it without a request, so there is nothing to settle.
    auto *confirm = qobject_cast<CashFxPage *>(topDialog());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->width(), 360);
    QStringList shown;
    for (int i = 0; i < 5; ++i)
        shown << confirm->findChild<QLabel *>(QString("figure%1").arg(i))->text();
    // The penalty comes out of the amount: 2,000 * 0.01 = 20, 2,000 - 20 = 1,980 and 10,000 -
    // 2,000 = 8,000 left.
    EXPECT_EQ(shown,
              QStringList({ "10,000.00  CNH", "2,000.00  CNH", "20.00  CNH", "1,980.00  CNH",
                            "8,000.00  CNH" }));
    EXPECT_EQ(m_peer.requestCount(kWithdraw), 0) << "nothing goes before the confirmation";

    // "取消" returns to the unchanged form; a new press opens a new confirmation.
    click(confirm->findChild<QPushButton *>("cancelButton"));
    EXPECT_EQ(find<QLineEdit>("withDropMoney")->text(), "2,000");
    submit();
    // Looked up again, as the cancelled dialog is closed and its pointer no longer serves.
    confirm = qobject_cast<CashFxPage *>(topDialog());
    ASSERT_NE(confirm, nullptr);

    // Takes the next request only; the presses after it get through.
    m_peer.injectFault(kWithdraw, PeerFault::errorEnvelope(QStringLiteral("1"), "审核中，请稍后"));
    click(confirm->findChild<QPushButton *>("submitButton"));
    settle(kWithdraw);
    EXPECT_EQ(lastToast(), "审核中，请稍后");
    EXPECT_EQ(topDialog(), confirm) << "a refusal keeps the confirmation";

    click(confirm->findChild<QPushButton *>("submitButton"));
    click(confirm->findChild<QPushButton *>("submitButton"));
    // Two in all: the refused one and one for both later presses.
    settle(kWithdraw, 2);
    pause();
    EXPECT_EQ(m_peer.requestCount(kWithdraw), 2);
    const QJsonValue money = m_peer.lastRequest(kWithdraw).json.value("money");
    // The direct request carries text, this road a number; code shared by the two has to keep them
    // apart.
    EXPECT_TRUE(money.isDouble());
    EXPECT_EQ(money.toDouble(), 2000);
    EXPECT_EQ(m_overlay->dialogCount(), 0) << "both dialogs close";
}

TEST_F(WithdrawTest, AmountsArePositiveWithinTheExactFigureAndSentNormalised)
{
    // A negative figure: "全部" offers nothing and no amount passes.
    peer::FundsModes::setAvailable(account(), "HKD", -50);
    TradeWithDropPage *page = openDialog();
    chooseCurrency("HKD");
    EXPECT_EQ(page->findChild<QLabel *>("canCash")->text(), "-50.00");
    chooseCard(0);
    click(page->findChild<QLabel *>("withdrawAll"));
    EXPECT_EQ(amount(), "0.00");
    submit();
    // 0.00 also exceeds -50, so this toast shows that the zero check comes before the limit.
    EXPECT_EQ(lastToast(), "提现金额需大于0!");
    typeMoney("50");
    submit();
    EXPECT_EQ(lastToast(), "需小于当前可提现金额!");
    pause();
    EXPECT_EQ(m_peer.requestCount(kWithdraw), 0);
    // Closed so that find doesn't meet this form's widgets once the next one is open.
    page->logic()->getCancelWithDrop();
    testsupport::drainEvents();

    // A figure past the cents is shown cut to cents, the figure "全部" offers and the form
    // accepts: the figure rounded up would be over it.
    peer::FundsModes::setAvailable(account(), "HKD", 1234.567);
    page = openDialog();
    chooseCurrency("HKD");
    EXPECT_EQ(page->findChild<QLabel *>("canCash")->text(), "1,234.56");
    chooseCard(0);
    // What rounding 1234.567 would give: 0.003 over the figure, so an amount offered that way
    // would be refused.
    typeMoney("1234.57");
    submit();
    EXPECT_EQ(lastToast(), "需小于当前可提现金额!");
    pause();
    EXPECT_EQ(m_peer.requestCount(kWithdraw), 0);
    click(page->findChild<QLabel *>("withdrawAll"));
    EXPECT_EQ(amount(), "1,234.56");
    submit();
    settle(kWithdraw);
    EXPECT_EQ(m_peer.lastRequest(kWithdraw).json.value("money"), QJsonValue("1234.56"));

    // A trailing point goes out as the whole number it is. The peer took the 1,234.56 sent
    // above from the figure; it is set again.
    peer::FundsModes::setAvailable(account(), "HKD", 1234.505);
    page = openDialog();
    chooseCurrency("HKD");
    // Cut again, not rounded to 1,234.51.
    EXPECT_EQ(page->findChild<QLabel *>("canCash")->text(), "1,234.50");
    chooseCard(0);
    typeMoney("1234.");
    // The field keeps the point, since decimals may follow; the request drops it.
    EXPECT_EQ(amount(), "1,234.");
    submit();
    settle(kWithdraw, 2);
    EXPECT_EQ(m_peer.lastRequest(kWithdraw).json.value("money"), QJsonValue("1234"));
}

TEST_F(WithdrawTest, ADoubleClickOnSubmitOnlyShowsThePenaltyConfirmation)
{
    peer::FundsModes::setAvailable(account(), "CNH", 300000.0);
    // 300,000 * 0.0005 = 150.00, the third figure checked below.
    account().withdrawalInterest["CNH"] = 0.0005;
    openDialog();
    chooseCurrency("CNH");
    typeMoney("300000");
    chooseCard(0);
    // A whole minute, so the second click falls within it however slowly the test runs; the base's
    // TearDown sets it back to 0.
    kit::ConfirmGuard::setQuietMs(60000);
    // Fetched while the form is the only dialog; with the confirmation open, two buttons bear this
    // name.
    QPushButton *formSubmit = find<QPushButton>("submitButton");
    const QPoint centre = formSubmit->rect().center();
    // Worked out in window coordinates before the click, as another widget may lie at this point
    // after the first press.
    const QPoint inWindow = formSubmit->mapTo(&m_window, centre);
    // Through the window, as the user clicks: the second click meets what lies there then.
    QTest::mouseDClick(m_window.windowHandle(), Qt::LeftButton, {}, inWindow);
    testsupport::drainEvents();

    auto *confirm = qobject_cast<CashFxPage *>(topDialog());
    ASSERT_NE(confirm, nullptr);
    auto *confirmSubmit = confirm->findChild<QPushButton *>("submitButton");
    // The confirmation's "提交申请" lies where the form's was: the second click met it.
    EXPECT_TRUE(confirmSubmit->rect().contains(confirmSubmit->mapFrom(&m_window, inWindow)));
    pause();
    EXPECT_EQ(m_peer.requestCount(kWithdraw), 0) << "figures never seen are not confirmed";
    EXPECT_EQ(confirm->figures().value(2), "150.00  CNH");

    // Once shown past its first moment, a press confirms: one request.
    kit::ConfirmGuard::setQuietMs(0);
    click(confirmSubmit);
    settle(kWithdraw);
    EXPECT_EQ(m_peer.requestCount(kWithdraw), 1);
    EXPECT_EQ(m_peer.lastRequest(kWithdraw).json.value("money").toDouble(), 300000);
}

TEST_F(WithdrawTest, ALateReplyForTheCurrencyLeftChangesNothing)
{
    peer::FundsModes::setAvailable(account(), "CNH", 300.0);
    account().withdrawalInterest["CNH"] = 0.0;
    TradeWithDropPage *page = openDialog();
    m_peer.injectFault(kInterest, PeerFault::delay(400));
    // Clicked directly: chooseCurrency would wait for the very answer that has to come late.
    click(find<ChooseBoxPage>("currencyHKD")->tile());
    // The delay is meant for HKD, so its query must arrive before the one for CNH is sent.
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kInterest) == 1; }));
    chooseCurrency("CNH");
    EXPECT_EQ(page->findChild<QLabel *>("canCash")->text(), "300.00");
    // The late reply has landed.
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    testsupport::drainEvents();
    EXPECT_EQ(page->findChild<QLabel *>("canCash")->text(), "300.00");
    // The label could be right over a wrong stored figure, so the state is read too.
    EXPECT_EQ(page->logic()->state().fxCash->currentCash, 300.0);
}

TEST_F(WithdrawTest, DropDownGrowsWithTheCardsUpToSixRows)
{
    const struct
    {
        // 30 pixels a row: seven cards would need 210 and stop at 180.
        int cards, height;
    } cases[] = { { 0, 0 }, { 1, 30 }, { 7, 180 } };
    for (const auto &c : cases) {
        // Cards load on opening, so their number is set first.
        peer::FundsModes::setCards(account(), c.cards);
        TradeWithDropPage *page = openDialog();
        click(find<MyAlertButtonPage>("withDropCard")->locationKey());
        QWidget *list
            = PopToastManager::instance()->currentLayer()->findChild<QWidget *>("withDropCardList");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->height(), c.height) << c.cards;
        EXPECT_EQ(list->width(), 240);
        // The height is capped, the rows aren't: seven cards give seven rows in a list six high.
        EXPECT_EQ(list->findChildren<QLabel *>("pickRow").size(), c.cards);
        if (c.cards == 7) {
            click(list->findChildren<QLabel *>("pickRow").at(2));
            EXPECT_EQ(find<MyAlertButtonPage>("withDropCard")->shownText(), "示范银行3  尾号")
                << "a number of four characters shows no tail";
        }
        // The list and the dialog are closed one by one, so the next round finds neither.
        PopToastManager::instance()->dissmiss();
        page->logic()->getCancelWithDrop();
        testsupport::drainEvents();
    }
}

// The English form's card field sits further right; its drop-down ends at the dialog's edge.
TEST_F(WithdrawTest, DropDownStaysInsideTheDialogInBothLanguages)
{
    peer::FundsModes::setCards(account(), 2);
    for (const bool english : { false, true }) {
        SCOPED_TRACE(english ? "en_US" : "zh_CN");
        Messages::instance()->switchLanguage(english);
        TradeWithDropPage *page = openDialog();
        QWidget *field = find<MyAlertButtonPage>("withDropCard")->locationKey();
        click(field);
        QWidget *list
            = PopToastManager::instance()->currentLayer()->findChild<QWidget *>("withDropCardList");
        ASSERT_NE(list, nullptr);
        // Global coordinates for both, as the list and the dialog need not share a parent.
        const QRect dialog(page->mapToGlobal(QPoint()), page->size());
        const QRect shown(list->mapToGlobal(QPoint()), list->size());
        EXPECT_TRUE(dialog.contains(shown)) << shown.right() << " past " << dialog.right();
        // The left edge stays on the field, so the list fits by giving up width, down to 200 at
        // the least.
        EXPECT_EQ(shown.left(), field->mapToGlobal(QPoint()).x());
        EXPECT_GE(list->width(), 200);
        PopToastManager::instance()->dissmiss();
        page->logic()->getCancelWithDrop();
        testsupport::drainEvents();
    }
    Messages::instance()->switchLanguage(false);
}

// The card list lies over the form's captions: in either theme its edge stands out from the
// panel beside it, so that it never reads as part of the form.
TEST_F(WithdrawTest, DropDownStandsApartFromTheFormInBothThemes)
{
    for (const bool light : { true, false }) {
        SCOPED_TRACE(light ? "light" : "dark");
        // Stored, applied and only then opened, so the dialog is painted in this round's theme.
        testsupport::storeTheme(light);
        ThemeUtils::applyStored();
        TradeWithDropPage *page = openDialog();
        QWidget *field = find<MyAlertButtonPage>("withDropCard")->locationKey();
        click(field);
        QWidget *list
            = PopToastManager::instance()->currentLayer()->findChild<QWidget *>("withDropCardList");
        ASSERT_NE(list, nullptr);
        const QImage window = m_window.grab().toImage();
        const QRect shown(list->mapTo(&m_window, QPoint()), list->size());
        // QRect::right() is left + width - 1, the last column inside the list.
        const QColor edge = window.pixelColor(shown.right(), shown.center().y());
        // Same height, four pixels in from the dialog's right side: panel beyond the list.
        const QColor panel = window.pixelColor(
            page->mapTo(&m_window, QPoint(page->width() - 4, 0)).x(), shown.center().y());
        EXPECT_GE(testsupport::contrast(edge, panel), 1.5)
            << edge.name().toStdString() << " beside " << panel.name().toStdString();
        PopToastManager::instance()->dissmiss();
        page->logic()->getCancelWithDrop();
        testsupport::drainEvents();
    }
    // The theme outlasts the test, so it is put back to dark.
    testsupport::storeTheme(false);
    ThemeUtils::applyStored();
}

} // namespace
