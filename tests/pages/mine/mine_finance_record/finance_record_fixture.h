#pragma once
// The financing records and their dialogs against the in-process test peer: a signed-in user
// (one of the financing-record users), the account-freeze check reading the stored user as the
// terminal's does, the announced contracts in effect, and the page in a window with an overlay
// and a clock fixed on the peer's "today" at 10:00.

#include <QPushButton>
#include <QTest>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"
#include "finance_record_modes.h"
#include "kit/overlay.h"
#include "pages/mine/capital_flow/flow_fixture.h"
#include "pages/mine/mine_finance_record/finance_record_page.h"
#include "services/api/mine_api.h"
#include "utils/common/app_tool.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/eventbus/setting_eventbus.h"
#include "widgets/finance_over_apply.h"
#include "widgets/finance_over_confirm.h"

namespace finrectest {

using Modes = peer::FinanceRecordModes;

class FinanceRecordFixture : public flowtest::FlowPeerTest
{
protected:
    void SetUp() override
    {
        FlowPeerTest::SetUp();
        AppTool::setAccountStateSource(&DBManager::userAccountState);
        m_effectSub = eventbus().on<EventFinanceEffect>(
            [this](const EventFinanceEffect &e) { m_effects.append(e.id); });
    }
    void TearDown() override
    {
        m_effectSub.cancel();
        m_overlay->closeAll();
        AppTool::setAccountStateSource({});
        FlowPeerTest::TearDown();
    }

    void logInAs(qint64 uid) { logIn(Modes::email(uid)); }
    peer::PeerAccount &records() { return account(); }
    qint64 idAt(int i) { return records().financeRecords.at(i).toObject().value("id").toInteger(); }
    void setLastTradeDate(int row, const QString &text)
    {
        Modes::setLastTradeDate(records(), idAt(row), text);
    }
    // `offset` from the fixed "now", as the server writes a date-time.
    QString ahead(qint64 seconds) const
    {
        return kit::Clock::now().addSecs(seconds).toString("yyyy-MM-dd HH:mm:ss");
    }

    FinanceRecordPage *open()
    {
        m_page = new FinanceRecordPage(&m_window);
        m_page->setGeometry(0, 0, 1100, FinanceRecordPage::kHeight);
        m_page->show();
        EXPECT_TRUE(answered(MineApi::financeRecordPath));
        return m_page;
    }
    FinanceRecordLogic *logic() const { return m_page->logic(); }
    int requests(const QString &path) const { return m_peer.requestCount(path); }

    // Taps row `index`; waits for its last trading day when the status asks for one.
    void select(int index)
    {
        const int before = requests(MineApi::lastTradeDatePath);
        QWidget *row = m_page->row(index);
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
        static const QStringList live { "effect", "stopCheck", "stopSign" };
        if (live.contains(logic()->state().selectedStatus)) {
            EXPECT_TRUE(answered(MineApi::lastTradeDatePath, before + 1));
        }
        testsupport::drainEvents();
        logic()->flushUpdates();
    }
    // Presses `button` and waits for its answer: the account's state is read from the database
    // first, then the button's own road runs (a toast, a dialog or a request).
    void press(QPushButton *button)
    {
        ASSERT_NE(button, nullptr);
        button->click();
        testsupport::drainEvents();
        ASSERT_TRUE(testsupport::databaseAnswered());
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        testsupport::drainEvents();
    }
    template <class T> T *dialog() const { return m_window.findChild<T *>(); }
    template <class T> T *shownDialog() const
    {
        for (T *d : m_window.findChildren<T *>()) {
            if (d->isVisible())
                return d;
        }
        return nullptr;
    }

    FinanceRecordPage *m_page = nullptr;
    QList<qint64> m_effects;
    kit::Subscription m_effectSub;
};

} // namespace finrectest
