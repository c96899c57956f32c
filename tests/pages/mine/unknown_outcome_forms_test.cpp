// The money and card forms inside the main window, reached as the user reaches them (the mine
// tab's account panel and bank-card tab), against a peer that carries the request out and then
// loses the answer: a double press and a later press through the window send one request, the
// user is told once that the outcome is unknown (never success), what the request changed
// reloads, and no form is left armed. Also: a statement mailed with a double press goes once.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>
#include <cctype>
#include <functional>

#include "dialog/mine/bank_card/email_vef_page.h"
#include "dialog/mine/bank_card/my_card_pop_page.h"
#include "dialog/mine/bank_card/my_email_code_page.h"
#include "dialog/mine/choose_box_page.h"
#include "dialog/mine/exchange_page.h"
#include "dialog/mine/my_transfer_page.h"
#include "dialog/mine/statement/mine_statement_page.h"
#include "dialog/mine/statement/statement_list_page.h"
#include "dialog/mine/transfer_fx_page.h"
#include "dialog/trade/cash_fx_page.h"
#include "dialog/trade/qx_trade_golden_page.h"
#include "dialog/trade/qx_trade_start_golden_page.h"
#include "dialog/trade/trade_with_drop_page.h"
#include "forms_in_main_window.h"
#include "funds_modes.h"
#include "mine_fixture.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/mine/bank_card/my_bank_card_page.h"
#include "pages/mine/bank_card/my_card_list_page.h"
#include "pages/mine/bank_card/my_card_operate_page.h"
#include "pages/mine/mine_page.h"
#include "pages/mine/my_account_page.h"
#include "pages/mine/my_operation_page.h"
#include "peer_fault.h"
#include "services/api/load_init_api.h"
#include "utils/http/http_manager.h"
#include "utils/translation/messages.h"
#include "widgets/button_switch_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/radio_list_tile_super.h"

// Named: the test files of this executable are compiled together.
namespace unknownforms {

using namespace mainforms;

// One road: who uses it, the request it sends, how the peer loses the answer, the request
// that shows what the server holds afterwards, and how the user fills the form (returning
// the button whose press sends the request).
struct Road
{
    const char *name;
    QString email;
    QString path;
    PeerFault fault;
    QString reload;
    std::function<QPushButton *(FormsInMainWindow &)> fill;
    // The dialog left on top once the outcome is told (none: every form closed).
    const char *topAfter = nullptr;
};

void PrintTo(const Road &road, std::ostream *out) { *out << road.name; }

const QString kDemoUser = QStringLiteral("demo@quorvex.test");

QList<Road> roads()
{
    const QString organ = peer::FundsModes::organEmail;
    return {
        { "withdrawal", kDemoUser, kWithdraw, PeerFault::actThenClose(), kAssets,
          [](FormsInMainWindow &t) { return t.withdrawal("HKD", "200"); } },
        { "withdrawal answered by a gateway time-out", kDemoUser, kWithdraw,
          PeerFault::actThenStatus(504), kAssets,
          [](FormsInMainWindow &t) { return t.withdrawal("HKD", "200"); } },
        { "withdrawal through its penalty confirmation", kDemoUser, kWithdraw,
          PeerFault::actThenClose(), kAssets,
          [](FormsInMainWindow &t) {
              return t.confirmation<CashFxPage>(t.withdrawal("CNH", "100"));
          } },
        { "internal transfer", organ, kTransfer, PeerFault::actThenClose(), kAssets,
          [](FormsInMainWindow &t) { return t.transfer("HKD", "100"); } },
        { "internal transfer through its penalty confirmation", organ, kTransfer,
          PeerFault::actThenClose(), kAssets,
          [](FormsInMainWindow &t) {
              return t.confirmation<TransferFxPage>(t.transfer("CNH", "100"));
          } },
        { "currency exchange", kDemoUser, kExchange, PeerFault::actThenClose(), kAssets,
          [](FormsInMainWindow &t) -> QPushButton * {
              ExchangePage *form = t.exchangeForm(1);
              if (!form)
                  return nullptr;
              t.type(form->amountField()->controller(), "10");
              return form->submitButton();
          } },
        { "deposit notice", kDemoUser, kNotice, PeerFault::actThenClose(), kEntries,
          [](FormsInMainWindow &t) -> QPushButton * {
              QWidget *form = t.depositForm();
              if (!form)
                  return nullptr;
              t.type(form->findChild<QLineEdit *>("goldenMoney"), "300");
              return t.depositReady(form);
          },
          "QxTradeGoldenPage" },
        { "bank card deletion", kDemoUser, kCardDelete, PeerFault::actThenClose(), kCards,
          [](FormsInMainWindow &t) -> QPushButton * {
              MyBankCardPage *tab = t.cardTab(1);
              if (!tab)
                  return nullptr;
              t.cardAction(tab, MyCardOperatePage::Delete);
              EXPECT_NE(qobject_cast<EmailVefPage *>(t.top()), nullptr);
              return t.withCode();
          } },
        { "bank card change", kDemoUser, kCardSave, PeerFault::actThenClose(), kCards,
          [](FormsInMainWindow &t) -> QPushButton * {
              MyBankCardPage *tab = t.cardTab(1);
              if (!tab)
                  return nullptr;
              t.cardAction(tab, MyCardOperatePage::Modify);
              auto *form = qobject_cast<MyCardPopPage *>(t.top());
              EXPECT_NE(form, nullptr);
              if (!form)
                  return nullptr;
              t.click(form->findChild<QPushButton *>("submitButton"));
              EXPECT_NE(qobject_cast<MyEmailCodePage *>(t.top()), nullptr);
              return t.withCode();
          } },
    };
}

class UnknownOutcomeRoadTest : public FormsInMainWindow, public testing::WithParamInterface<Road>
{ };

TEST_P(UnknownOutcomeRoadTest, ADoublePressAndALaterOneSendOnceTellUnknownOnceAndReload)
{
    const Road &road = GetParam();
    m_email = road.email;
    openMineTab(road.email);
    ASSERT_FALSE(HasFatalFailure());
    // Penalty rates on CNH, none on HKD, for both users.
    const bool organ = road.email != kDemoUser;
    if (organ)
        account().organAccounts[0].cash["CNH"] = peer::PeerCash { 10000.0, 0.01 };
    else {
        peer::FundsModes::setAvailable(account(), "CNH", 10000.0);
        account().withdrawalInterest["CNH"] = 0.01;
        account().withdrawalInterest["HKD"] = 0.0; // in place of the contract's
    }
    QPushButton *submit = road.fill(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(submit, nullptr);
    ASSERT_TRUE(submit->isEnabled());
    QPointer<QWidget> form(top());
    const QPoint at = submit->mapTo(&m_window, submit->rect().center());

    // Qt resends a request once per connection: this one starts on a fresh connection.
    HttpManager::getInstance()->dropConnections();
    m_peer.injectFault(road.path, road.fault, -1);
    const int reloads = m_peer.requestCount(road.reload);
    m_toasts.clear();

    // The second half of a double press, then a press after the outcome was told.
    QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {}, at);
    const QString unknown = HttpManager::unknownOutcomeText();
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains(unknown); }))
        << m_toasts.join('|').toStdString();
    answered(road.reload, reloads + 1);
    EXPECT_GT(m_peer.requestCount(road.reload), reloads) << "what the server holds reloads";
    // No form is left armed: each closed, and the one on top (if any) is the list to check.
    EXPECT_TRUE(!form || !form->isVisible());
    if (road.topAfter)
        EXPECT_TRUE(top() && top()->inherits(road.topAfter));
    else
        EXPECT_EQ(top(), nullptr) << (top() ? top()->metaObject()->className() : "");

    // A later press where the submit was, and Enter: whatever they reach, nothing goes again.
    QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {}, at);
    QTest::keyClick(m_window.windowHandle(), Qt::Key_Return);
    testsupport::pause(300);
    drainEvents();
    m_peer.clearFaults();

    EXPECT_EQ(m_peer.requestCount(road.path), 1);
    EXPECT_EQ(m_toasts.count(unknown), 1) << m_toasts.join('|').toStdString();
    for (const char *success : { "提交成功", "修改成功", "添加成功" })
        EXPECT_FALSE(m_toasts.contains(QString::fromUtf8(success)))
            << m_toasts.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(MoneyAndCardForms, UnknownOutcomeRoadTest, testing::ValuesIn(roads()),
                         [](const testing::TestParamInfo<Road> &info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

using StatementMailTest = FormsInMainWindow;

TEST_F(StatementMailTest, ADoublePressMailsTheStatementOnceAndSaysSoOnce)
{
    // A user with statements in the last thirty days.
    m_email = QStringLiteral("flow@quorvex.test");
    openMineTab(m_email);
    ASSERT_FALSE(HasFatalFailure());
    auto *dialog = operation<MineStatementPage>("结单");
    ASSERT_NE(dialog, nullptr);
    answered(kStatements, 1);
    auto *list = dialog->findChild<StatementListPage *>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !list->sendButtons().isEmpty(); }));
    QPushButton *send = list->sendButtons().first();
    m_toasts.clear();
    press(send);
    press(send);
    answered(kSendBill, 1);
    ASSERT_TRUE(waitUntil([&] { return !m_toasts.isEmpty(); }));
    // A later press on the same statement does not mail it again: it is no longer offered.
    drainEvents();
    send = list->sendButtons().first();
    EXPECT_FALSE(send->isEnabled());
    press(send);
    testsupport::pause(300);
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(kSendBill), 1);
    EXPECT_EQ(m_toasts, QStringList { QStringLiteral("结单已发送至您的邮箱") });
}

using PenaltyFocusTest = FormsInMainWindow;

TEST_F(PenaltyFocusTest, EscOnTheTransferPenaltyConfirmationGivesTheKeyboardBackToTheAmount)
{
    m_email = peer::FundsModes::organEmail;
    openMineTab(m_email);
    ASSERT_FALSE(HasFatalFailure());
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    account().organAccounts[0].cash["CNH"] = peer::PeerCash { 10000.0, 0.01 };
    ASSERT_NE(transfer("CNH", "100"), nullptr);
    QPointer<QWidget> form(top());
    QLineEdit *amount = form->findChild<MyAlertFieldPage *>("transferMoney")->controller();
    ASSERT_EQ(QApplication::focusWidget(), amount);

    // Enter in the amount presses 提交; the penalty confirmation opens over the form.
    QTest::keyClick(m_window.windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<TransferFxPage *>(top()) != nullptr; }));
    drainEvents();
    QTest::keyClick(m_window.windowHandle(), Qt::Key_Escape);
    drainEvents();
    ASSERT_EQ(top(), form.data()) << "Esc closed the confirmation only";
    EXPECT_EQ(QApplication::focusWidget(), amount);

    // Typing goes on in the amount, and the next Esc closes the form.
    QTest::keyClick(m_window.windowHandle(), Qt::Key_5);
    EXPECT_EQ(amount->text(), "1,005");
    QTest::keyClick(m_window.windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return form.isNull(); }));
    EXPECT_EQ(m_peer.requestCount(kTransfer), 0);
}

} // namespace unknownforms
