#pragma once
// The bank-card tab against the in-process test peer: a signed-in user (the peer's card users
// or the mine tab's), the reference lists as the splash screen leaves them, Chinese texts, and
// helpers that set a user's cards on the peer and open the tab.

#include <QJsonArray>
#include <QPushButton>
#include <QTest>

#include "bank_card_modes.h"
#include "dialog/mine/bank_card/card_check_pop_logic.h"
#include "kit/overlay.h"
#include "pages/mine/mine_fixture.h"
#include "pages/mine/bank_card/my_bank_card_page.h"
#include "pages/mine/bank_card/my_card_list_page.h"
#include "pages/mine/bank_card/my_card_operate_page.h"
#include "services/api/bank_card_api.h"
#include "services/api/load_init_api.h"
#include "utils/translation/messages.h"
#include "widgets/bank_logo_loader.h"
#include "widgets/field_disable_page.h"
#include "widgets/qx_icon_button.h"

class BankCardFixture : public MineFixture
{
protected:
    using Modes = peer::BankCardModes;
    static inline const QString kList = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
    static inline const QString kAreas = QStringLiteral("Customer/user/queryAreaList");

    void SetUp() override
    {
        MineFixture::SetUp();
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        bool loaded = false;
        LoadInitApi::getLoadConfigInfo(
            [&](const QJsonObject &map) { loaded = m_store.fileLoadInitConfig(map); });
        ASSERT_TRUE(testsupport::waitUntil([&] { return loaded; }));
        BankLogoLoader::instance()->clear();
    }

    void TearDown() override
    {
        if (m_overlay)
            m_overlay->closeAll();
        delete m_page;
        MineFixture::TearDown();
    }

    peer::PeerAccount &accountOf(const QString &email)
    {
        const peer::DemoUser *user = stateA().userByEmail(email);
        return m_peer.state<peer::StateB>().account(user->id, user->organUserType != 0);
    }
    // Gives the user `count` cards of the peer's card set.
    void setCards(const QString &email, int count)
    {
        peer::PeerAccount &account = accountOf(email);
        account.bankCards = Modes::personalCards(account.uid, count);
        account.organBankCards = Modes::organCards(account.uid, count);
    }

    // Signs `email` in, opens the tab and waits for its first list and the stored user.
    MyBankCardPage *openAs(const QString &email)
    {
        startAs(email);
        return openPage();
    }
    MyBankCardPage *openPage()
    {
        const int before = m_peer.requestCount(kList);
        m_page = new MyBankCardPage;
        show(m_page);
        answered(kList, before + 1);
        EXPECT_TRUE(testsupport::waitUntil([&] { return m_page->logic()->state().isOpen; }));
        m_page->logic()->flushUpdates();
        return m_page;
    }

    // Reloads through the bar's refresh icon and waits for the redraw.
    void refresh()
    {
        const int before = m_peer.requestCount(kList);
        QTest::mouseClick(m_page->operateBar()->refreshButton(), Qt::LeftButton);
        answered(kList, before + 1);
        m_page->logic()->flushUpdates();
    }

    void press(MyCardOperatePage::Button which)
    {
        m_toasts.clear();
        const int dialogs = m_overlay->dialogCount();
        QTest::mouseClick(m_page->operateBar()->button(which), Qt::LeftButton);
        // The changing actions wait for the account-freeze check: until a toast or a dialog.
        testsupport::waitUntil(
            [&] { return !m_toasts.isEmpty() || m_overlay->dialogCount() > dialogs; }, 1000);
        testsupport::drainEvents();
    }

    QStringList rowNumbers() const
    {
        QStringList out;
        MyCardListPage *list = m_page->list();
        for (int i = 0; i < list->rowCount(); ++i)
            out << child(list->row(i), QStringLiteral("cardNo"))->text();
        return out;
    }

    MyBankCardPage *m_page = nullptr;
};
