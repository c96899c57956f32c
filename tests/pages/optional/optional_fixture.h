#pragma once
// The watch list of a logged-in session against the test peer: the main window's controller
// over the test's reference store, the page that registers the watch list's controller and
// the quote socket on the peer's quote server.

#include <QKeyEvent>

#include "kit/overlay.h"
#include "pages/main/main_session_fixture.h"
#include "pages/optional/optional_logic.h"
#include "pages/optional/optional_page.h"
#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/mq_socket_manager.h"
#include "watch_list_modes.h"

namespace optionaltest {

using peer::WatchListShape;
using testsupport::drainEvents;
using testsupport::waitUntil;

inline const QString kList = QStringLiteral("FinanceAppAPI/trade/queryUserOptionalCommodity");
inline const QString kTick = QStringLiteral("HqQueryApi/GetTick");

inline QStringList codesOf(const QList<OptionalRow> &rows)
{
    QStringList out;
    for (const OptionalRow &r : rows)
        out << r->innerCode;
    return out;
}

// The watch list of a logged-in demo session: the main window's controller holds the
// reference store and the positions, the page registers the watch list's controller, and the
// quote socket talks to the peer's quote server.
class OptionalFixture : public MainSessionFixture
{
protected:
    void SetUp() override
    {
        MainSessionFixture::SetUp();
        ASSERT_TRUE(m_quotes.listen());
        m_socket = MQSocketManager::instance();
        m_socket->setAddress(QStringLiteral("127.0.0.1"), m_quotes.port());
        m_socket->connect();
        ASSERT_TRUE(waitUntil([&] { return m_socket->status() == ConnectStatusEnum::connect; }));
        m_chosen = eventbus().on<EventChooseStock>(
            [this](const EventChooseStock &e) { m_choices << e; });
        m_jumps = eventbus().on<EventJumpPageView>(
            [this](const EventJumpPageView &e) { m_jumpPages << e.page; });
    }
    void TearDown() override
    {
        m_page.reset();
        m_chosen = {};
        m_jumps = {};
        // As a log-out leaves it: no connection, no key of this test's screens or positions.
        m_socket->endSession();
        MainSessionFixture::TearDown();
    }

    // Logs `email` in, starts the main window's controller and waits for the positions (when
    // the user has any), then builds the watch-list page.
    OptionalLogic *open(const QString &email = kDemo, int positions = 5)
    {
        logIn(email);
        MainLogic *main = start();
        EXPECT_TRUE(waitUntil([&] { return main->state().positionList.size() == positions; }));
        m_page = std::make_unique<OptionalPage>();
        return m_page->logic();
    }

    // The page becomes the page shown; waits for the list and, when rows are shown, the
    // snapshot.
    void show(OptionalLogic *logic, int page = OptionalLogic::kPage)
    {
        const int lists = m_peer.requestCount(kList);
        eventbus().fire(EventPageViewChange { double(page), false });
        if (page != OptionalLogic::kPage || logic->state().isVisible)
            return drainEvents();
        answered(kList, lists + 1);
    }

    void reload(OptionalLogic *logic)
    {
        const int lists = m_peer.requestCount(kList);
        logic->getOptionalList();
        answered(kList, lists + 1);
    }

    void setShape(WatchListShape shape, const QString &email = kDemo)
    {
        m_peer.state<peer::WatchListModes>().shapes[stateA().userByEmail(email)->id] = shape;
    }

    static YsHqInfo quote(const QString &code, double price)
    {
        YsHqInfo info;
        info.set_contractno1(code.toStdString());
        info.set_tapidtstamp("2026-12-15 10:00:01");
        info.set_qlastprice(price);
        info.set_qchangevalue(1.5);
        info.set_qchangerate(0.4);
        info.set_qpreclosingprice(price - 1.5);
        info.set_qtotalqty(123456);
        for (int i = 1; i <= 5; ++i) {
            info.add_qbidprice(price - 0.1 * i);
            info.add_qbidqty(100 * i);
            info.add_qaskprice(price + 0.1 * i);
            info.add_qaskqty(200 * i);
        }
        return info;
    }

    QuoteServer m_quotes;
    MQSocketManager *m_socket = nullptr;
    std::unique_ptr<OptionalPage> m_page;
    kit::Subscription m_chosen;
    kit::Subscription m_jumps;
    QList<EventChooseStock> m_choices;
    QList<int> m_jumpPages;
};

} // namespace optionaltest
