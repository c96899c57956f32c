// The institution transfer road against the test peer, as the institution demo user: the
// account list, the pickers, the reference amount of the out account, the checks, the
// direct application and the transfer penalty confirmation.
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include "dialog/mine/choose_box_page.h"
#include "dialog/mine/my_transfer_page.h"
#include "dialog/mine/transfer_fx_page.h"
#include "dialog/trade/funds_fixture.h"
#include "utils/translation/messages.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/radio_list_tile_super.h"

namespace {

using namespace fundstest;

// Every test starts logged in as the institution user and drives the form through clicks and keys,
// as a user would. A test changes the peer's balances through account() before it opens the dialog
// or chooses the currency concerned, because the figures it then checks come from the peer's
// replies.
class TransferTest : public FundsPeerTest
{
protected:
    void SetUp() override
    {
        FundsPeerTest::SetUp();
        logIn(peer::FundsModes::organEmail);
    }

    MyTransferPage *openDialog()
    {
        MyTransferPage *page = MyTransferPage::open();
        settle(kOrganList);
        // An answered request is not enough: the pickers need the page's own list, so this waits
        // for its state to fill. On a second opening within one test, the first opening's answer
        // can already meet the settle above, and this wait is then the one that holds.
        EXPECT_TRUE(
            testsupport::waitUntil([&] { return !page->logic()->state().transferList.isEmpty(); }));
        return page;
    }
    QWidget *openPicker(const char *field)
    {
        // Gives null when the click brought up no layer, or a layer without an account list, so a
        // caller must check the result before using it.
        click(find<MyAlertButtonPage>(field)->locationKey());
        QWidget *layer = PopToastManager::instance()->currentLayer();
        return layer ? layer->findChild<QWidget *>("transferAccountList") : nullptr;
    }
    void chooseAccount(const char *field, int row)
    {
        QWidget *list = openPicker(field);
        ASSERT_NE(list, nullptr);
        // Rows count from 0 in the order of the list, so row 0 is the account of outId() and row 1
        // that of inId(). The row must exist, since at() does not accept an index out of range.
        click(list->findChildren<QLabel *>("pickRow").at(row));
        testsupport::drainEvents();
    }
    void chooseCurrency(const QString &code)
    {
        // Does not wait for a reference amount, because a currency chosen before the out account
        // asks for none. A test that expects a request settles on kInterest itself.
        click(find<ChooseBoxPage>("currency" + code)->tile());
    }
    void typeMoney(const QString &text)
    {
        QLineEdit *field = find<MyAlertFieldPage>("transferMoney")->controller();
        // Clears the old amount by keys and not by setting the text, so the field handles the
        // change as typing. The field regroups what is typed: "1000" reads "1,000" afterwards.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        testsupport::drainEvents();
    }
    void submit() { click(find<QPushButton>("submitButton")); }
    // Where a picker of `field` belongs: right under its own box, as wide as the box, and
    // inside the dialog's width.
    QRect underBox(const char *field, int height)
    {
        QWidget *box = find<MyAlertButtonPage>(field)->locationKey();
        // The list's top left corner is the box's bottom left corner, both taken through anchorOf
        // so that they can be compared with the layer's geometry.
        const QRect rect(PopToastManager::anchorOf(box) + QPoint(0, box->height()),
                         QSize(box->width(), height));
        auto *dialog = m_window.findChild<MyTransferPage *>();
        const QRect panel(PopToastManager::anchorOf(dialog), dialog->size());
        EXPECT_GE(rect.left(), panel.left());
        EXPECT_LE(rect.right(), panel.right());
        return rect;
    }
    // The peer numbers an institution user's accounts from the user's id: for id 7 the first
    // account is 71 and the second 72.
    QString outId() const { return QString::number(m_user->id * 10 + 1); }
    QString inId() const { return QString::number(m_user->id * 10 + 2); }
};

// The checks stop at the first one that fails, so each step below mends just one thing and expects
// the next message: out account, in account, currency, same account, missing amount, zero amount,
// amount over the reference.
TEST_F(TransferTest, ChecksInOrderAndTheReferenceBoundBeforeTheApplication)
{
    // This balance becomes the reference amount: 1000.01 is refused further down and exactly 1000
    // goes through, so the bound itself is allowed.
    account().organAccounts[0].cash["HKD"].currentCash = 1000.0;
    MyTransferPage *page = openDialog();
    const QJsonValue userId = m_peer.lastRequest(kOrganList).json.value("userid");
    EXPECT_TRUE(userId.isDouble());
    EXPECT_EQ(userId.toInteger(), m_user->id) << "the list asks with the user's id as a number";

    const auto refusedWith = [&](const char *toast) {
        submit();
        EXPECT_EQ(lastToast(), QString::fromUtf8(toast));
    };
    refusedWith("请选择转出账号");
    QWidget *picker = openPicker("outAccount");
    ASSERT_NE(picker, nullptr);
    // Two accounts make a list 60 high, which is 30 for each row.
    EXPECT_EQ(picker->geometry(), underBox("outAccount", 60));
    click(picker->findChildren<QLabel *>("pickRow").at(0));
    EXPECT_EQ(m_peer.requestCount(kInterest), 0) << "no currency yet: no reference asked";
    refusedWith("请选择转入账号");
    chooseAccount("inAccount", 0);
    refusedWith("请选择任意一种转出币种");
    chooseCurrency("HKD");
    settle(kInterest);
    const QJsonObject asked = m_peer.lastRequest(kInterest).json;
    EXPECT_EQ(asked.value("userid"), QJsonValue(outId())) << "the out account's id, as text";
    EXPECT_EQ(asked.value("currency"), "HKD");
    EXPECT_EQ(page->findChild<QLabel *>("reference")->text(), "1,000.00");
    refusedWith("转入转出账号不能相同");

    chooseAccount("inAccount", 1);
    // Gives an unwanted request time to reach the peer. Without the pause the count could still be
    // 1 merely because it was read too early.
    pause();
    EXPECT_EQ(m_peer.requestCount(kInterest), 1) << "the in account asks for nothing";
    refusedWith("请输入转账金额");
    typeMoney("0.00");
    refusedWith("转账金额不能为0");
    typeMoney("1000.01");
    refusedWith("转账金额不能多于参考可转金额");
    pause();
    EXPECT_EQ(m_peer.requestCount(kTransfer), 0);

    typeMoney("1000");
    EXPECT_EQ(find<MyAlertFieldPage>("transferMoney")->text(), "1,000");
    // Typed as an input method commits it (key clicks carry Latin-1 only).
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("月度调拨"));
    QApplication::sendEvent(find<MyAlertFieldPage>("transferRemark")->controller(), &typed);
    // The second click comes while the first application is still under way and must not send
    // another. The pause after the answer lets a duplicate show up before the count is read.
    submit();
    submit();
    settle(kTransfer);
    pause();
    EXPECT_EQ(m_peer.requestCount(kTransfer), 1);
    const PeerRequest sent = m_peer.lastRequest(kTransfer);
    // The order is read from bodyKeys because a QJsonObject sorts its keys and would hide the
    // order in which they were sent.
    EXPECT_EQ(sent.bodyKeys().mid(0, 5),
              QStringList({ "sourceid", "targetid", "money", "mark", "currency" }));
    EXPECT_EQ(sent.json.value("sourceid"), QJsonValue(outId()));
    EXPECT_EQ(sent.json.value("targetid"), QJsonValue(inId()));
    // The field shows "1,000" with its separator, while the peer must get the plain number 1000.
    EXPECT_TRUE(sent.json.value("money").isDouble());
    EXPECT_EQ(sent.json.value("money").toDouble(), 1000);
    EXPECT_EQ(sent.json.value("mark"), "月度调拨");
    EXPECT_EQ(lastToast(), "提交成功");
    EXPECT_EQ(m_overlay->dialogCount(), 0);
}

TEST_F(TransferTest, PenaltyConfirmationShowsTheFiguresAndSendsTheApplication)
{
    // The second figure is the penalty rate. Moving 2,000 of the 10,000 CNH costs 2,000 x 0.01 =
    // 20, so 1,980 arrives and 8,000 stays behind, which are the five figures expected below.
    account().organAccounts[0].cash["CNH"] = peer::PeerCash { 10000.0, 0.01 };
    openDialog();
    chooseCurrency("CNH");
    // Here the currency comes before the out account, the reverse of the previous test. Either one
    // alone asks for nothing; the request goes out once both are known.
    EXPECT_EQ(m_peer.requestCount(kInterest), 0);
    chooseAccount("outAccount", 0);
    settle(kInterest);
    chooseAccount("inAccount", 1);
    typeMoney("2000");
    submit();
    auto *confirm = qobject_cast<TransferFxPage *>(topDialog());
    ASSERT_NE(confirm, nullptr);
    QStringList shown;
    for (int i = 0; i < 5; ++i)
        shown << confirm->findChild<QLabel *>(QString("figure%1").arg(i))->text();
    EXPECT_EQ(shown,
              QStringList({ "10,000.00  CNH", "2,000.00  CNH", "20.00  CNH", "1,980.00  CNH",
                            "8,000.00  CNH" }));
    // The figures stand in one column at the right edge, as the withdrawal's do.
    QSet<int> rightEdges;
    for (int i = 0; i < 5; ++i) {
        const QLabel *figure = confirm->findChild<QLabel *>(QString("figure%1").arg(i));
        // Each edge is mapped into the confirmation's coordinates, since the labels may sit in
        // different parents. Equal edges fall together in the set, so a size of 1 means one
        // column.
        rightEdges << figure->mapTo(confirm, figure->rect().topRight()).x();
    }
    EXPECT_EQ(rightEdges.size(), 1);
    // Cancelling sends nothing and leaves the form underneath open, which the rounds below go on
    // using.
    click(confirm->findChild<QPushButton *>("cancelButton"));
    EXPECT_EQ(m_peer.requestCount(kTransfer), 0);
    ASSERT_NE(qobject_cast<MyTransferPage *>(topDialog()), nullptr);

    // Asked for from the amount field, with Enter or a click on the submit, and closed with
    // Esc, the confirmation gives the keyboard back to the amount field: typing goes on there.
    QLineEdit *money = find<MyAlertFieldPage>("transferMoney")->controller();
    for (const bool byClick : { false, true }) {
        SCOPED_TRACE(byClick ? "click" : "Enter");
        // Each round starts from the amount field, so that the focus expected after Esc is known.
        money->setFocus();
        if (byClick)
            submit();
        else
            QTest::keyClick(money, Qt::Key_Return);
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return qobject_cast<TransferFxPage *>(topDialog()); }));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // Esc goes to whatever holds the focus, as a real key press would. The check above keeps a
        // missing focus widget from being passed on as null.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(
            testsupport::waitUntil([&] { return qobject_cast<MyTransferPage *>(topDialog()); }));
        testsupport::drainEvents();
        EXPECT_EQ(QApplication::focusWidget(), money)
            << (QApplication::focusWidget()
                    ? QApplication::focusWidget()->metaObject()->className()
                    : "nothing");
        // Focus alone could be misleading, so a digit is typed into the focused widget and must
        // change the amount. The amount is then set back to 2000 for the next round and for the
        // application at the end.
        if (QApplication::focusWidget()) {
            const QString before = money->text();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
            EXPECT_NE(money->text(), before);
        }
        typeMoney("2000");
    }

    submit();
    confirm = qobject_cast<TransferFxPage *>(topDialog());
    ASSERT_NE(confirm, nullptr);
    // The button is looked up inside the confirmation because the form beneath has a submitButton
    // of its own. The second click must not send a second application.
    click(confirm->findChild<QPushButton *>("submitButton"));
    click(confirm->findChild<QPushButton *>("submitButton"));
    settle(kTransfer);
    pause();
    EXPECT_EQ(m_peer.requestCount(kTransfer), 1);
    EXPECT_EQ(m_peer.lastRequest(kTransfer).json.value("currency"), "CNH");
    EXPECT_EQ(m_overlay->dialogCount(), 0) << "both dialogs close";
}

// The HKD request is held back so that the later CNH request is answered first. When the HKD reply
// finally lands, the amount must stay that of the currency now chosen.
TEST_F(TransferTest, ALateReferenceForAnotherCurrencyIsDropped)
{
    account().organAccounts[0].cash["CNH"].currentCash = 777.0;
    MyTransferPage *page = openDialog();
    chooseAccount("outAccount", 0);
    m_peer.injectFault(kInterest, PeerFault::delay(400));
    chooseCurrency("HKD");
    // The first request must have reached the peer before the currency changes, so that the delay
    // falls on HKD and not on CNH.
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_peer.requestCount(kInterest) == 1; }));
    chooseCurrency("CNH");
    settle(kInterest, 2);
    EXPECT_EQ(page->findChild<QLabel *>("reference")->text(), "777.00");
    // The late reply has landed.
    ASSERT_TRUE(testsupport::everyRequestAnswered());
    // Lets the page handle the late reply before the second look. Checked earlier, the amount
    // would be right even if the late reply went on to overwrite it.
    testsupport::drainEvents();
    EXPECT_EQ(page->findChild<QLabel *>("reference")->text(), "777.00");
    // The state is checked as well as the label, because the label alone would not show a stale
    // amount kept behind it.
    EXPECT_EQ(page->logic()->state().referenceMoney, 777.0);
}

TEST_F(TransferTest, PickerScrollsPastTenAccountsAndStaysEmptyWhenLoggedOut)
{
    // Adds nine accounts to the two the user already has, eleven in all. At 30 a row they would
    // need 330, but the list stops at 300, so the last row is reached by scrolling.
    for (int i = 3; i <= 11; ++i)
        account().organAccounts.append(
            peer::PeerOrganAccount { m_user->id * 10 + i, QString("ORG%1").arg(i), "子账户", {} });
    openDialog();
    QWidget *picker = openPicker("inAccount");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->geometry(), underBox("inAccount", 300));
    EXPECT_EQ(picker->findChildren<QLabel *>("pickRow").size(), 11);
    PopToastManager::instance()->dissmiss();
    m_overlay->closeAll();
    testsupport::drainEvents();

    DBUserTradeAccount trade
        = await(DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount));
    trade.status = 2;
    // The changed status has to be stored before the next opening; if the save failed, the later
    // checks would not be about a logged-out account.
    ASSERT_GT(await(DBManager::getInstance()->saveTradeAccount(trade)), 0);
    // Opened directly and not through openDialog(), which waits for a filled list and would fail
    // here.
    MyTransferPage *page = MyTransferPage::open();
    pause(300);
    // The one request is that of the first opening, so the second one sent none.
    EXPECT_EQ(m_peer.requestCount(kOrganList), 1) << "no list without a logged-in account";
    EXPECT_TRUE(page->logic()->state().transferList.isEmpty());
}

// A chosen account ("ORG1801A 总账户") reads whole in its box in both languages: the English
// captions widen the dialog, not narrow the boxes.
TEST_F(TransferTest, ChosenAccountsReadWholeInBothLanguages)
{
    for (const bool english : { false, true }) {
        SCOPED_TRACE(english ? "en_US" : "zh_CN");
        // The language is switched before the opening, so the dialog is built and sized with that
        // language's captions.
        Messages::instance()->switchLanguage(english);
        testsupport::drainEvents();
        MyTransferPage *page = openDialog();
        chooseAccount("outAccount", 0);
        // The same account on both sides is accepted here because that check runs only on submit,
        // and nothing is submitted.
        chooseAccount("inAccount", 0);
        for (const char *field : { "outAccount", "inAccount" }) {
            auto *box = find<MyAlertButtonPage>(field);
            ASSERT_FALSE(box->value().isEmpty()) << field;
            QFont font = box->locationKey()->font();
            font.setPixelSize(14);
            // Measures the text shown at 14 pixels against the room the box leaves for it; a wider
            // text would be cut.
            EXPECT_LE(QFontMetrics(font).horizontalAdvance(box->shownText()), box->valueRoom())
                << field << " " << box->shownText().toStdString();
        }
        // The width of 360 is fixed for Chinese only. In English the dialog may grow, as long as
        // it still fits the window.
        if (!english) {
            EXPECT_EQ(page->width(), 360);
        }
        EXPECT_LE(page->width(), m_window.width());
        m_overlay->closeAll();
        testsupport::drainEvents();
    }
    // The language belongs to a shared instance, so it is set back for the tests that follow.
    Messages::instance()->switchLanguage(false);
    testsupport::drainEvents();
}

} // namespace
