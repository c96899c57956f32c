#pragma once
// The money and card forms inside the main window, reached as the user reaches them: a user
// logged in over the test peer, the main window's page composed inside the window that hosts
// the overlay, the mine tab open; presses and typing as the user makes them, and the steps
// that open and fill each form.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include "dialog/mine/choose_box_page.h"
#include "dialog/mine/exchange_page.h"
#include "dialog/mine/my_transfer_page.h"
#include "dialog/trade/qx_trade_golden_page.h"
#include "dialog/trade/qx_trade_start_golden_page.h"
#include "dialog/trade/trade_with_drop_page.h"
#include "mine_fixture.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/mine/bank_card/my_bank_card_page.h"
#include "pages/mine/bank_card/my_card_list_page.h"
#include "pages/mine/bank_card/my_card_operate_page.h"
#include "pages/mine/mine_page.h"
#include "pages/mine/my_account_page.h"
#include "pages/mine/my_operation_page.h"
#include "services/api/load_init_api.h"
#include "utils/translation/messages.h"
#include "widgets/button_switch_page.h"
#include "widgets/my_alert_button_page.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/radio_list_tile_super.h"

namespace mainforms {

using testsupport::drainEvents;
using testsupport::waitUntil;

inline constexpr int kMinePageIndex = 4;
inline constexpr int kBankCardTab = 2;

inline const QString kWithdraw = QStringLiteral("FinanceAppAPI/charge/withdrawal");
inline const QString kInterest = QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest");
inline const QString kTransfer = QStringLiteral("FinanceAppAPI/organ/innerTransefer");
inline const QString kOrganList = QStringLiteral("FinanceAppAPI/organ/queryOrganList");
inline const QString kExchange = QStringLiteral("FinanceAppAPI/charge/exchangeCurrency");
inline const QString kNotice = QStringLiteral("FinanceAppAPI/charge/xianxia");
inline const QString kEntries = QStringLiteral("FinanceAppAPI/charge/queryExchangeCharge");
inline const QString kUpload = QStringLiteral("FinanceAppAPI/upload/uploadFile");
inline const QString kCards = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
inline const QString kCardSave = QStringLiteral("FinanceAppAPI/user/saveUserBank");
inline const QString kCardDelete = QStringLiteral("FinanceAppAPI/user/unbundUserBank");
inline const QString kSendCode = QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg");
inline const QString kAssets = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");
inline const QString kStatements = QStringLiteral("FinanceAppAPI/trade/querysettlement");
inline const QString kSendBill = QStringLiteral("FinanceAppAPI/trade/sendBill");

class FormsInMainWindow : public MineFixture
{
public:
    void SetUp() override
    {
        MineFixture::SetUp();
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        bool loaded = false;
        LoadInitApi::getLoadConfigInfo(
            [&](const QJsonObject &map) { loaded = m_store.fileLoadInitConfig(map); });
        ASSERT_TRUE(waitUntil([&] { return loaded; }));
        QxTradeStartGoldenPage::setFilePicker([this](QWidget *) { return receipt(); });
    }
    void TearDown() override
    {
        QxTradeStartGoldenPage::setFilePicker({});
        PopToastManager::instance()->dissmiss();
        if (m_overlay)
            m_overlay->closeAll();
        drainEvents();
        delete m_main;
        MineFixture::TearDown();
    }

    // Logs `email` in, builds the main window's page inside the window that hosts the overlay
    // (as the terminal composes them) and opens the mine tab.
    void openMineTab(const QString &email)
    {
        startAs(email);
        m_main = new MainPage;
        auto *layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_main);
        m_window.resize(1400, 860);
        m_window.show();
        drainEvents();
        SideNavigation *rail = m_main->rail();
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->itemRect(kMinePageIndex).center());
        drainEvents();
        m_mine = m_main->findChild<MinePage *>();
        ASSERT_TRUE(m_mine && m_mine->isVisible());
    }

    // A user's click at the centre of `target`, through the window.
    void press(QWidget *target)
    {
        ASSERT_NE(target, nullptr);
        const QPoint at = target->mapTo(&m_window, target->rect().center());
        QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, {}, at);
    }
    // Presses an operation of the account panel and waits for the dialog it opens.
    template <class D> D *operation(const char *key)
    {
        const int before = m_overlay->dialogCount();
        press(m_mine->accountPanel()->operations()->button(QString::fromUtf8(key)));
        EXPECT_TRUE(waitUntil([&] { return m_overlay->dialogCount() > before; })) << key;
        drainEvents();
        return qobject_cast<D *>(m_overlay->topDialog());
    }
    void answered(const QString &path, int count)
    {
        EXPECT_TRUE(waitUntil([&] { return m_peer.requestCount(path) >= count; }))
            << path.toStdString();
        EXPECT_TRUE(testsupport::everyRequestAnswered()) << path.toStdString();
        drainEvents();
    }
    void click(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        drainEvents();
    }
    void type(QLineEdit *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        drainEvents();
    }
    // Chooses row `row` of the drop-down `box` opens.
    void pick(QWidget *box, int row)
    {
        click(box);
        QWidget *layer = PopToastManager::instance()->currentLayer();
        ASSERT_NE(layer, nullptr);
        const auto rows = layer->findChildren<QLabel *>("pickRow");
        ASSERT_GT(rows.size(), row);
        click(rows.at(row));
    }
    QWidget *top() const { return m_overlay->topDialog(); }
    int requests(const QString &path) const { return m_peer.requestCount(path); }
    peer::PeerAccount &account()
    {
        const peer::DemoUser *user = stateA().userByEmail(m_email);
        return m_peer.state<peer::StateB>().account(user->id, user->organUserType != 0);
    }
    QString receipt()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = m_dir.filePath(QStringLiteral("receipt.png"));
        image.save(path, "PNG");
        return path;
    }

    // The withdrawal form, opened from the panel, with `currency` chosen.
    TradeWithDropPage *withdrawalForm(const QString &currency)
    {
        auto *form = operation<TradeWithDropPage>("提现");
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        answered(kCards, 1);
        EXPECT_TRUE(waitUntil([&] { return form->logic()->state().tradeAccount.has_value(); }));
        const int queries = m_peer.requestCount(kInterest);
        click(form->findChild<ChooseBoxPage *>("currency" + currency)->tile());
        answered(kInterest, queries + 1);
        return form;
    }
    // The withdrawal form with `amount` of `currency` to the first card.
    QPushButton *withdrawal(const QString &currency, const QString &amount)
    {
        TradeWithDropPage *form = withdrawalForm(currency);
        if (!form)
            return nullptr;
        type(form->findChild<QLineEdit *>("withDropMoney"), amount);
        return withdrawalReady(form);
    }
    // The first card chosen: the withdrawal's submit.
    QPushButton *withdrawalReady(QWidget *form)
    {
        pick(form->findChild<MyAlertButtonPage *>("withDropCard")->locationKey(), 0);
        return form->findChild<QPushButton *>("submitButton");
    }
    // The transfer form with `currency` from the first account to the second.
    MyTransferPage *transferForm(const QString &currency)
    {
        auto *form = operation<MyTransferPage>("机构内转");
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        answered(kOrganList, 1);
        EXPECT_TRUE(waitUntil([&] { return !form->logic()->state().transferList.isEmpty(); }));
        click(form->findChild<ChooseBoxPage *>("currency" + currency)->tile());
        const int queries = m_peer.requestCount(kInterest);
        const auto chooseAccount = [&](const char *field, int row) {
            click(form->findChild<MyAlertButtonPage *>(field)->locationKey());
            QWidget *layer = PopToastManager::instance()->currentLayer();
            ASSERT_NE(layer, nullptr);
            QWidget *list = layer->findChild<QWidget *>("transferAccountList");
            ASSERT_NE(list, nullptr);
            click(list->findChildren<QLabel *>("pickRow").at(row));
        };
        chooseAccount("outAccount", 0);
        answered(kInterest, queries + 1);
        chooseAccount("inAccount", 1);
        return form;
    }
    // The transfer form with `amount` of `currency` from the first account to the second.
    QPushButton *transfer(const QString &currency, const QString &amount)
    {
        MyTransferPage *form = transferForm(currency);
        if (!form)
            return nullptr;
        type(form->findChild<MyAlertFieldPage *>("transferMoney")->controller(), amount);
        return form->findChild<QPushButton *>("submitButton");
    }
    // The exchange form, opened from the panel, with the currency of tile `tile` given out.
    ExchangePage *exchangeForm(int tile)
    {
        auto *form = operation<ExchangePage>("换汇");
        EXPECT_NE(form, nullptr);
        if (form)
            click(form->tile(tile)->tile());
        return form;
    }
    // The deposit notice form, reached through the entries dialog's banner, with HKD deposited
    // to the HKD account.
    QWidget *depositForm()
    {
        auto *entries = operation<QxTradeGoldenPage>("入金");
        EXPECT_NE(entries, nullptr);
        if (!entries)
            return nullptr;
        const int cards = requests(kCards);
        click(entries->findChild<QWidget *>("startGoldenButton"));
        QWidget *form = top();
        answered(kCards, cards + 1);
        click(form->findChild<ChooseBoxPage *>("goldenHKD")->tile());
        click(form->findChild<ChooseBoxPage *>("accountHKD")->tile());
        return form;
    }
    // The receipt uploaded: the deposit notice's submit.
    QPushButton *depositReady(QWidget *form)
    {
        const int uploads = requests(kUpload);
        click(form->findChild<QWidget *>("pictureTwo"));
        answered(kUpload, uploads + 1);
        return form->findChild<QPushButton *>("submitButton");
    }
    // The penalty confirmation `submit` opens.
    template <class C> QPushButton *confirmation(QPushButton *submit)
    {
        if (!submit)
            return nullptr;
        click(submit);
        auto *confirm = qobject_cast<C *>(top());
        EXPECT_NE(confirm, nullptr);
        return confirm ? confirm->template findChild<QPushButton *>("submitButton") : nullptr;
    }
    // The bank-card tab with its list loaded and row `row` selected.
    MyBankCardPage *cardTab(int row)
    {
        const int lists = m_peer.requestCount(kCards);
        click(m_mine->tabSwitch()->segment(kBankCardTab));
        auto *tab = m_mine->findChild<MyBankCardPage *>();
        EXPECT_NE(tab, nullptr);
        if (!tab)
            return nullptr;
        answered(kCards, lists + 1);
        EXPECT_TRUE(waitUntil([&] { return tab->logic()->state().isOpen; }));
        tab->logic()->flushUpdates();
        click(tab->list()->row(row));
        return tab;
    }
    void cardAction(MyBankCardPage *tab, MyCardOperatePage::Button which)
    {
        const int dialogs = m_overlay->dialogCount();
        click(tab->operateBar()->button(which));
        // The changing actions wait for the account-freeze check.
        EXPECT_TRUE(waitUntil([&] { return m_overlay->dialogCount() > dialogs; }));
        drainEvents();
    }
    // Sends the e-mailed code of the dialog on top, types it and returns its submit.
    QPushButton *withCode()
    {
        QWidget *step = top();
        EXPECT_NE(step, nullptr);
        if (!step)
            return nullptr;
        const int codes = m_peer.requestCount(kSendCode);
        click(step->findChild<QPushButton *>("sendCodeButton"));
        answered(kSendCode, codes + 1);
        type(step->findChild<MyAlertFieldPage *>("codeField")->controller(),
             m_peer.state<peer::StateA>().nextCode);
        return step->findChild<QPushButton *>("submitButton");
    }

    MainPage *m_main = nullptr;
    MinePage *m_mine = nullptr;
    QString m_email;
};

} // namespace mainforms
