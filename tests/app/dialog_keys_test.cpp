// Esc and Enter in the dialogs as the user reaches them in the running terminal (MyApp, logged
// in against the test peer, keys typed into the window): Esc closes each dialog as its close
// icon does and sends nothing; Enter presses a form's submit only while it is enabled, through
// the same guard as a click, so Enter, Enter and a click send one request.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <functional>

#include "dialog/mine/statement/mine_statement_page.h"
#include "dialog/mine/today_rate_page.h"
#include "dialog/mine/choose_box_page.h"
#include "dialog/mine/exchange_page.h"
#include "widgets/radio_list_tile_super.h"
#include "dialog/trade/trade_with_drop_page.h"
#include "pages/message/message_detail_page.h"
#include "pages/message/message_list_page.h"
#include "pages/message/message_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/modify_pwd_dialog.h"
#include "pages/setting/setting_dialog.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/trade/quick_new_trade_page.h"
#include "peer_fault.h"
#include "services/api/trade_submit_api.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "terminal_session.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/qx_click_image_and_title_btn.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

const QString kTradePwd = QStringLiteral("FinanceAppAPI/users/modifyPwdByAccount");

class DialogKeysTest : public TerminalSession
{
protected:
    // The dialogs as the user reaches them.
    QWidget *openTodayRate()
    {
        tap(mineButton("todayRate"));
        return topDialogAs<TodayRatePage>();
    }
    QWidget *openStatement()
    {
        tap(mineButton("结单"));
        return topDialogAs<MineStatementPage>();
    }
    TradeWithDropPage *openWithdrawal()
    {
        tap(mineButton("提现"));
        auto *page = topDialogAs<TradeWithDropPage>();
        // The form is ready once the bank cards arrived.
        if (page)
            waitUntil([&] { return !page->logic()->state().cardList.isEmpty(); });
        drainEvents();
        return page;
    }
    QWidget *openNotice()
    {
        // The title bar's bell opens the message centre.
        tap(mainPage()->findChild<QWidget *>(QStringLiteral("messageButton")));
        MessagePage *page = nullptr;
        waitUntil([&] {
            page = mainPage()->findChild<MessagePage *>();
            return page && page->isVisible() && !page->rows().isEmpty();
        });
        if (!page || page->rows().isEmpty())
            return nullptr;
        MessageListPage *row = page->rows().at(0);
        page->findChild<QScrollArea *>(QStringLiteral("messageScroll"))
            ->ensureWidgetVisible(row, 0, 0);
        drainEvents();
        tap(row->findChild<QWidget *>(QStringLiteral("time")));
        return topDialogAs<MessageDetailPage>();
    }
    QWidget *openQuickOrder()
    {
        // The bottom bar's "快速下单".
        tap(mainPage()->findChild<QxClickImageAndTitleBtn *>(QStringLiteral("orderButton")));
        return topDialogAs<QuickNewTradePage>();
    }

    struct Opener
    {
        const char *name;
        std::function<QWidget *(DialogKeysTest *)> open;
    };
    static std::vector<Opener> openers()
    {
        return {
            { "今日汇率", [](DialogKeysTest *t) { return t->openTodayRate(); } },
            { "结单", [](DialogKeysTest *t) { return t->openStatement(); } },
            { "提现", [](DialogKeysTest *t) -> QWidget * { return t->openWithdrawal(); } },
            { "修改交易密码",
              [](DialogKeysTest *t) -> QWidget * { return t->openTradePassword(); } },
            { "公告详情", [](DialogKeysTest *t) { return t->openNotice(); } },
            { "快速下单", [](DialogKeysTest *t) { return t->openQuickOrder(); } },
        };
    }

    // Orders and cancellations the trading socket received.
    qsizetype orderFrames() const
    {
        return m_trade->framesOfType(OmsTradeApi::ST_OP_ORDER).size()
            + m_trade->framesOfType(OmsTradeApi::ST_OP_CANCEL).size();
    }
    // The peer's HTTP requests after the first `httpFrom`, and "order frame" for each order or
    // cancellation after the first `framesFrom`.
    QStringList sentSince(qsizetype httpFrom, qsizetype framesFrom) const
    {
        QStringList out;
        const QList<PeerRequest> requests = m_peer.requests();
        for (qsizetype i = httpFrom; i < requests.size(); ++i)
            out << requests.at(i).path;
        for (qsizetype i = framesFrom; i < orderFrames(); ++i)
            out << QStringLiteral("order frame");
        return out;
    }
};

TEST_F(DialogKeysTest, EscClosesEachDialogAsItsCloseIconDoesAndSendsNothing)
{
    for (const Opener &o : openers()) {
        SCOPED_TRACE(o.name);
        QWidget *dialog = o.open(this);
        ASSERT_NE(dialog, nullptr);
        const QPointer<QWidget> guard(dialog);
        const int below = overlay()->dialogCount() - 1;
        // What opening the dialog asks is answered, also after a database read.
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        ASSERT_TRUE(testsupport::databaseAnswered());
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        const qsizetype http = m_peer.requests().size();
        const qsizetype frames = orderFrames();

        key(Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return guard.isNull(); })) << "Esc closed it";
        testsupport::pause(300);
        drainEvents();
        EXPECT_EQ(sentSince(http, frames), QStringList());
        // Only the dialog closed: a dialog below it (the settings) takes the next Esc.
        EXPECT_EQ(overlay()->dialogCount(), below);
        while (overlay()->dialogCount() > 0) {
            const int before = overlay()->dialogCount();
            key(Qt::Key_Escape);
            ASSERT_TRUE(waitUntil([&] { return overlay()->dialogCount() < before; }))
                << "Esc closes the dialog below too";
        }
    }
}

TEST_F(DialogKeysTest, EnterInADialogWithoutAFormSubmitsNothingAndAcknowledgesTheRates)
{
    struct Case
    {
        const char *name;
        std::function<QWidget *()> open;
        bool closes; // "我已知晓" is the rates' one button
    } const cases[] = {
        { "今日汇率", [this] { return openTodayRate(); }, true },
        { "结单", [this] { return openStatement(); }, false },
        { "公告详情", [this] { return openNotice(); }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        const QPointer<QWidget> guard(dialog);
        // What opening the dialog asks is answered, also after a database read.
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        ASSERT_TRUE(testsupport::databaseAnswered());
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        const qsizetype http = m_peer.requests().size();
        const qsizetype frames = orderFrames();
        key(Qt::Key_Return);
        key(Qt::Key_Enter);
        if (c.closes) {
            EXPECT_TRUE(waitUntil([&] { return guard.isNull(); }));
        }
        testsupport::pause(300);
        drainEvents();
        EXPECT_EQ(guard.isNull(), c.closes);
        EXPECT_EQ(sentSince(http, frames), QStringList());
        overlay()->closeAll();
        drainEvents();
    }
}

TEST_F(DialogKeysTest, EnterSubmitsTheWithdrawalOnceAndOnlyWhileItsSubmitIsEnabled)
{
    TradeWithDropPage *form = openWithdrawal();
    ASSERT_NE(form, nullptr);
    const QPointer<TradeWithDropPage> guard(form);
    // Enter on the empty form presses "提交": its own check answers.
    m_app->overlay()->toast(QStringLiteral("-"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return overlay()->lastToast() == "请选择提现币种!"; }))
        << overlay()->lastToast().toStdString();

    // CNH (no penalty: the financing contract is in HKD): the submit sends at once. The answer
    // comes late, so the submit is disabled meanwhile and an Enter then presses nothing.
    tap(form->findChild<ChooseBoxPage *>(QStringLiteral("currencyCNH"))->tile());
    ASSERT_TRUE(waitUntil([&] { return form->logic()->state().fxCash.has_value(); }));
    tap(form->findChild<MyAlertButtonPage *>(QStringLiteral("withDropCard"))->locationKey());
    QWidget *cards = PopToastManager::instance()->currentLayer();
    ASSERT_NE(cards, nullptr);
    tap(cards->findChild<QLabel *>(QStringLiteral("pickRow")));
    auto *amount = form->findChild<QLineEdit *>(QStringLiteral("withDropMoney"));
    ASSERT_NE(amount, nullptr);
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("100"));
    drainEvents();
    ASSERT_TRUE(form->logic()->state().card.has_value());
    PeerFault late;
    late.kind = PeerFault::Kind::Delay;
    late.delayMs = 1500;
    m_peer.injectFault(TradeSubmitApi::cashPath, late);
    auto *submit = form->findChild<QPushButton *>(QStringLiteral("submitButton"));
    ASSERT_NE(submit, nullptr);
    QTest::keyClick(m_app->window()->windowHandle(), Qt::Key_Return);
    QTest::keyClick(m_app->window()->windowHandle(), Qt::Key_Enter);
    QTest::mouseClick(submit, Qt::LeftButton, {}, submit->rect().center());
    drainEvents();
    EXPECT_FALSE(submit->isEnabled()) << "disabled while the request runs";
    key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return overlay()->lastToast() == "提交成功"; }))
        << overlay()->lastToast().toStdString();
    testsupport::pause(300);
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(TradeSubmitApi::cashPath), 1);
    EXPECT_EQ(m_peer.lastRequest(TradeSubmitApi::cashPath).json.value("money").toString(), "100");
    EXPECT_TRUE(waitUntil([&] { return guard.isNull(); })) << "the done withdrawal closes its form";
}

TEST_F(DialogKeysTest, EnterPressesTheExchangeSubmitThroughItsOwnChecks)
{
    tap(mineButton("换汇"));
    QWidget *form = topDialogAs<ExchangePage>();
    ASSERT_NE(form, nullptr);
    m_app->overlay()->toast(QStringLiteral("-"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] {
        return overlay()->lastToast() == "请选择换出币种!"
            || overlay()->lastToast() == "请输入换汇换出";
    })) << overlay()->lastToast().toStdString();
    EXPECT_EQ(m_peer.requestCount(TradeSubmitApi::exchangePath), 0);
    EXPECT_EQ(topDialogAs<ExchangePage>(), form) << "a refused form stays open";
}

TEST_F(DialogKeysTest, EnterInThePasswordChangeSendsOnceAndTheQuickOrderTakesEnterInItsForm)
{
    ModifyPwdDialog *dialog = openTradePassword();
    ASSERT_NE(dialog, nullptr);
    const auto field = [&](const char *name) {
        return dialog->findChild<QLineEdit *>(QString::fromLatin1(name));
    };
    // The server refuses a wrong old password: the dialog stays for the count.
    field("passwordField")->setText(QStringLiteral("Wrong999"));
    field("newPasswordField")->setText(QStringLiteral("Fresh1234"));
    field("affirmPasswordField")->setText(QStringLiteral("Fresh1234"));
    field("affirmPasswordField")->setFocus();
    drainEvents();
    QTest::keyClick(m_app->window()->windowHandle(), Qt::Key_Return);
    QTest::keyClick(m_app->window()->windowHandle(), Qt::Key_Return);
    tap(dialog->findChild<QWidget *>(QStringLiteral("confirmButton")));
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kTradePwd) >= 1; }));
    testsupport::pause(500);
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(kTradePwd), 1);
    EXPECT_EQ(overlay()->topDialog(), dialog);
    overlay()->closeAll();
    drainEvents();

    // The quick order opens with the keyboard in its form: Enter asks for the code there
    // (no instrument yet) and sends no order.
    QWidget *quick = openQuickOrder();
    ASSERT_NE(quick, nullptr);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && quick->isAncestorOf(focus)) << "the keyboard is in the form";
    const qsizetype frames = orderFrames();
    overlay()->toast(QStringLiteral("-"));
    key(Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return overlay()->lastToast() != "-"; }))
        << "Enter reached the form";
    EXPECT_EQ(sentSince(m_peer.requests().size(), frames), QStringList());
}

} // namespace
