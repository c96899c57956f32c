// Today's orders against the test peer: the load's body, filters, sort cycle and reload roads
// over HTTP, and the cancels over the trading socket, driven through the tab's widgets.
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "pages/main/main_session_fixture.h"
#include "pages/trade/order_list/trade_order_list_model.h"
#include "pages/trade/order_list/trade_order_list_page.h"
#include "pages/trade/order_test_support.h"
#include "peer_fault.h"
#include "peer_http.h"
#include "services/protobuf/oms_trade_api.pb.h"
#include "trade_booking.h"
#include "trade_server.h"
#include "utils/common/app_tool.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/socket/socket_manager.h"
#include "widgets/qx_icon_button.h"
#include "widgets/radio_list_tile_super.h"
#include "widgets/tip_dialog.h"
#include "widgets/trade_dialog.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;
using Model = TradeOrderListModel;

const QString kTradeOrderListOrders = QStringLiteral("FinanceAppAPI/stock/queryStockOrder");

// The cases read the peer's request counts and the page's state side by side, so the helpers have
// an order: open() must come before anything that reads logic(), state() or the model, and
// connectTrading() before anything that reads m_trade. The page is deleted by hand although
// m_window is its parent, because some tests open it more than once.
class OrderListTab : public MainSessionFixture
{
protected:
    void SetUp() override
    {
        // The order matters: the trade login is written for the user logged in just before, and
        // clearRequests() drops what the login asked, so a test that calls open() can count its
        // first load as request 1. The window is shown because the helpers click at real widget
        // positions.
        MainSessionFixture::SetUp();
        ordertest::useChinese();
        logIn(kDemo);
        setTradeLogin(1);
        m_peer.clearRequests();
        m_window.resize(1100, 520);
        m_window.show();
    }

    void TearDown() override
    {
        // m_trade doubles as the sign that connectTrading() ran, so a test without the trading
        // socket leaves the singleton SocketManager alone.
        if (m_trade)
            SocketManager::instance()->endSession();
        // The account state source is static and would outlive the test. CancelGuards resets it
        // itself, but only if no assertion ends it first.
        AppTool::setAccountStateSource({});
        // The page goes before the base class takes down what it was built on. After endCase() the
        // pointer is null, and deleting null does nothing.
        delete m_page;
        MainSessionFixture::TearDown();
    }

    // The securities account's login as the database holds it (1 logged in, 2 not).
    void setTradeLogin(int status)
    {
        peer::DemoUser *demo = stateA().userByEmail(kDemo);
        DBUserTradeAccount account;
        account.userId = demo->id;
        account.accountType = 3;
        account.accountNo = demo->accounts.value(0).accountNo;
        account.status = status;
        // An ASSERT in a helper returns from the helper only; the test goes on, with the failure
        // recorded.
        ASSERT_GT(await(DBManager::getInstance()->saveTradeAccount(account)), 0);
    }

    // The tab as the trade page builds it, after its first load.
    TradeOrderListPage *open(qint64 algorithmId = 0)
    {
        m_page = new TradeOrderListPage(algorithmId, &m_window);
        m_page->resize(m_window.size());
        m_page->show();
        // The count is read after the page is built, so the wait is for one request more than the
        // peer had counted by then. It never ends well for a page that does not load, which is why
        // the logged-out test builds its page itself.
        answered(kTradeOrderListOrders, m_peer.requestCount(kTradeOrderListOrders) + 1);
        return m_page;
    }

    // Waits for one more load answered and drawn.
    void reloaded(int before) { answered(kTradeOrderListOrders, before + 1); }

    TradeOrderListLogic *logic() const { return m_page->logic(); }
    const TradeOrderListState &state() const { return logic()->state(); }

    // A column of the rows shown.
    QStringList column(int c) const
    {
        // Reads the model's display texts, so a check on it covers the formatting too; statuses()
        // reads the raw codes from the logic's state instead.
        QStringList out;
        for (int r = 0; r < m_page->model()->rowCount(); ++r)
            out << m_page->model()->index(r, c).data().toString();
        return out;
    }
    QStringList statuses() const
    {
        // Besides the server's codes this can hold "999", which the list itself puts on a row
        // whose cancel has been sent.
        QStringList out;
        for (const auto &row : state().showList)
            out << row->status;
        return out;
    }
    // The statuses of today's orders as the peer answers them (newest first), of those in
    // `group` when one is given.
    QStringList replied(const QStringList &group = {})
    {
        // The question goes out under a session of its own, closed again below, so the terminal's
        // login is not touched. It is posted to the same path as the tab's load and counts as a
        // request there: take lastRequest() before calling this, and a base for requestCount()
        // after it.
        const QString token = m_peer.state<peer::StateA>().openSession(account().uid);
        const QJsonArray rows = testsupport::peerPost(m_peer, "FinanceAppAPI/stock/queryStockOrder",
                                                      { { "token", token },
                                                        { "cancel", 1 },
                                                        { "type", 1 } })
                                    .value("data")
                                    .toArray();
        m_peer.state<peer::StateA>().closeSession(token);
        QStringList out;
        for (const QJsonValue &row : rows) {
            const QString status = row.toObject().value("status").toString();
            if (group.isEmpty() || group.contains(status))
                out << status;
        }
        return out;
    }

    void clickHeader(int section)
    {
        QHeaderView *header = m_page->table()->horizontalHeader();
        // sectionViewportPosition() allows for horizontal scrolling. Six pixels in from the left
        // edge lands inside the section even when it is narrow, as the check box column may be.
        const QPoint at(header->sectionViewportPosition(section) + 6, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        drainEvents();
    }
    void clickRow(int row)
    {
        QTableView *table = m_page->table();
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the table. The row has to be in sight: the rectangle of one scrolled away lies outside
        // the viewport and the click would miss it.
        const QRect cell = table->visualRect(m_page->model()->index(row, Model::Check));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        drainEvents();
    }
    // Marks the shown rows with these statuses (the first of each).
    void markStatuses(const QStringList &codes)
    {
        // The rows are clicked in the order of `codes`, which becomes the order of chooseMap and
        // so the order in which the cancels are sent. A click toggles the mark, so giving the same
        // code twice would hit the same row twice and leave it unmarked.
        for (const QString &code : codes) {
            const int r = int(statuses().indexOf(code));
            ASSERT_GE(r, 0) << code.toStdString();
            clickRow(r);
        }
    }
    // Ends one case of a table: the result dismissed, the tab, its socket and its controllers
    // gone, so that the next case opens the tab afresh.
    void endCase()
    {
        // Needs an open result dialog, since the pointer is used unchecked. The wait is there
        // because the dialog hangs on m_window, which outlives the case: a leftover one would be
        // found by the next case's resultDialog() and end its wait too early.
        resultDialog()->dismiss();
        ASSERT_TRUE(waitUntil([&] { return resultDialog() == nullptr; }));
        delete m_page;
        // Cleared so that TearDown() does not delete the page a second time if no further case
        // opens one.
        m_page = nullptr;
        SocketManager::instance()->closeSocket();
        kit::Registry::instance().clear();
    }
    // The row of order `number` the list shows, or null.
    const StockOrderListInfo *shownRow(qint64 number)
    {
        // The pointer is borrowed from the list and is good only until a reload replaces the rows,
        // so callers ask again each time and do not keep it.
        for (const auto &row : state().showList)
            if (row->orderNo == number)
                return row.get();
        return nullptr;
    }
    // Presses 撤单 and waits for its answer (a toast or the confirmation): the press reads the
    // account's state on a queued turn, then the trade login from the database.
    void pressCancel()
    {
        QTest::mouseClick(m_page->cancelButton(), Qt::LeftButton);
        // The first drain runs the queued turn that starts the database read, databaseAnswered()
        // waits for the read, and the second drain delivers its result to the page. Checking
        // earlier would find neither toast nor dialog.
        drainEvents();
        ASSERT_TRUE(testsupport::databaseAnswered());
        drainEvents();
    }
    // Null while no confirmation is open; tests use that to tell that a press was turned down or a
    // dialog has closed.
    TradeDialog *confirmation() const { return m_window.findChild<TradeDialog *>(); }
    void confirm()
    {
        ASSERT_TRUE(waitUntil([&] { return confirmation() != nullptr; }));
        QTest::mouseClick(confirmation()->findChild<QPushButton *>("okButton"), Qt::LeftButton);
    }

    // The trading socket of the terminal, logged in to the peer's trading server.
    void connectTrading(bool booking = false)
    {
        // The peer adopts the server, so the fixture does not delete it.
        m_trade = m_peer.adopt(new TradeServer);
        ASSERT_TRUE(m_trade->listen());
        // Booking is set up before the terminal connects: the server then works on the same orders
        // that m_peer answers over HTTP, so an accepted cancel shows up in the next load.
        if (booking) {
            m_trade->pushesAfterOrder = true;
            peer::wireBooking(m_peer, *m_trade);
        }
        SocketManager *socket = SocketManager::instance();
        // The manager is a singleton and may still hold a connection from an earlier test or case,
        // so it is closed before it gets the new server's address.
        socket->closeSocket();
        socket->setAddress(m_trade->host(), m_trade->port());
        socket->connect();
        // A running heartbeat is taken as the end of the login. What was recorded up to there is
        // then dropped, so the tests see only the frames that follow.
        ASSERT_TRUE(waitUntil([&] { return socket->heartbeatRunning(); }));
        m_trade->clearRecords();
    }
    QList<OmsTradeApi::CancelReq> cancels() const
    {
        QList<OmsTradeApi::CancelReq> out;
        for (const auto &frame : m_trade->framesOfType(13)) {
            OmsTradeApi::CancelReq req;
            // EXPECT and not ASSERT, because an ASSERT returns without a value and does not
            // compile in a function that returns one.
            EXPECT_TRUE(req.ParseFromArray(frame.payload.constData(), int(frame.payload.size())));
            out << req;
        }
        return out;
    }
    // The first shown row with that status, the same row that markStatuses() clicks, or -1 when
    // there is none. Ask before cancelling: a sent row changes its status to "999" and is no
    // longer found under the old one.
    qint64 orderNoOf(const QString &status) const
    {
        for (const auto &row : state().showList)
            if (row->status == status)
                return row->orderNo;
        return -1;
    }
    QString nameOf(qint64 orderNo) const
    {
        // Searches orderList, not showList, so the name is found even when a filter hides the row.
        // An unknown number gives an empty name.
        for (const auto &row : state().orderList)
            if (row->orderNo == orderNo)
                return row->contractName;
        return {};
    }
    TipDialog *resultDialog() const { return m_window.findChild<TipDialog *>(); }

    peer::PeerAccount &account() { return demoAccount(); }

    TradeOrderListPage *m_page = nullptr;
    TradeServer *m_trade = nullptr;
};

// --- loading and showing ----------------------------------------------------------------

TEST_F(OrderListTab, LoadsTodaysOrdersWithTheExactBodyAndNarrowsThemByStatusGroup)
{
    open();
    // Copied before replied() is called, because that posts to the same path and would become the
    // last request.
    const PeerRequest request = m_peer.lastRequest(kTradeOrderListOrders);
    // The comparison takes in the order of the keys and the explicit nulls. Only the start of the
    // body is compared, so further fields may follow.
    EXPECT_TRUE(request.body.startsWith(
        R"({"cancel":1,"type":1,"startDate":null,"endDate":null,"codeOrname":null,"algoId":null)"))
        << request.body.toStdString();
    EXPECT_FALSE(m_overlay->isLoading());
    const QStringList all = replied();
    ASSERT_EQ(all.size(), 10);
    EXPECT_EQ(statuses(), all) << "every order of today in the reply's order, \"5\" included under 全部";

    struct Case
    {
        int filter;
        QStringList shown;
    };
    // Status "5" belongs to none of the three groups and appears only under filter 0. That case
    // comes last, so it also shows that the full list returns after narrowing.
    const Case cases[] = {
        { 1, replied({ "1", "2", "3", "4", "6" }) },
        { 2, replied({ "7" }) },
        { 3, replied({ "8", "9" }) },
        { 0, all },
    };
    // The expected lists above have already been fetched by now, so their requests are part of
    // this count and only a load caused by a filter click could raise it.
    const int asked = m_peer.requestCount(kTradeOrderListOrders); // the tab's load and ours
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        QTest::mouseClick(m_page->filterButton(c.filter), Qt::LeftButton);
        drainEvents();
        EXPECT_EQ(state().orderListType, c.filter);
        EXPECT_EQ(statuses(), c.shown);
        EXPECT_EQ(m_page->model()->rowCount(), c.shown.size());
        EXPECT_TRUE(m_page->filterButton(c.filter)->isChecked());
    }
    EXPECT_EQ(m_peer.requestCount(kTradeOrderListOrders), asked) << "a filter does not reload";
}

TEST_F(OrderListTab, CellsShowTheServersTextsAndFormattedFigures)
{
    // A copy of a seed order with values picked for the formatting: 189.256 rounds to two decimals
    // as 189.26, the average 189.2 is padded to three as 189.200, and the unfilled amount is
    // worked out as 12000 - 1500 = 10,500. The name carries markup to show that the model passes
    // it on as plain text.
    peer::PeerOrder order = account().orders.first();
    order.row.insert("orderNo", 424242);
    order.row.insert("contractName", QStringLiteral("<b>长城</b>"));
    order.row.insert("innerCode", QStringLiteral("AAPL_XNAS"));
    order.row.insert("orderPrice", 189.256);
    order.row.insert("avgPrice", 189.2);
    order.row.insert("orderAmount", 12000);
    order.row.insert("dealAmount", 1500);
    account().orders = { order };
    open();
    const QModelIndex first = m_page->model()->index(0, 0);
    auto cell = [&](int c) { return first.siblingAtColumn(c).data().toString(); };
    EXPECT_EQ(cell(Model::Name), "<b>长城</b>");
    EXPECT_EQ(cell(Model::OrderPrice), "189.26");
    EXPECT_EQ(cell(Model::OrderAmount), "12,000");
    EXPECT_EQ(cell(Model::Unfilled), "10,500");
    EXPECT_EQ(cell(Model::Filled), "1,500");
    EXPECT_EQ(cell(Model::AvgPrice), "189.200");
    EXPECT_EQ(first.siblingAtColumn(Model::OrderPrice).data(Qt::ForegroundRole).value<QColor>(),
              QColor(0xFFFB5B51));

    // An average price of 0 stands for no deal price and is shown as "--", not as 0.000. The cell
    // is read through a fresh index, since the one above was taken before the reload.
    order.row.insert("avgPrice", 0);
    account().orders = { order };
    const int before = m_peer.requestCount(kTradeOrderListOrders);
    QTest::mouseClick(m_page->refreshButton(), Qt::LeftButton);
    reloaded(before);
    EXPECT_EQ(m_page->model()->index(0, Model::AvgPrice).data().toString(), "--");
    const QStringList headers = [&] {
        QStringList h;
        // Starts at 1 because column 0 is the check box, whose header is an image without a title.
        for (int c = 1; c < Model::ColumnCount; ++c)
            h << m_page->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return h;
    }();
    EXPECT_EQ(
        headers,
        QStringList({ "名称", "代码", "币种", "方向", "状态", "报单价格", "报单数量", "未成交数量",
                      "成交数量", "委托类别", "成交均价", "报单时间", "最后成交时间" }));
}

TEST_F(OrderListTab, HeaderClicksCycleTheSortAndAReloadKeepsTheReplyOrderAndTheMark)
{
    open();
    // Taken before the first click, while the rows still stand as the reply had them; the reload
    // further down is compared with it.
    const QStringList replyOrder = column(Model::OrderAmount);
    auto amounts = [&] {
        QList<qint64> out;
        for (const auto &row : state().showList)
            out << row->orderAmount;
        return out;
    };
    auto image = [&](int c) {
        return m_page->model()->headerData(c, Qt::Horizontal, Qt::UserRole).toString();
    };

    // One header runs through three states: for the amount 7 is ascending, 8 descending, and the
    // third click returns to 0. The reverse iterators below check descending order with the same
    // is_sorted().
    clickHeader(Model::OrderAmount);
    EXPECT_EQ(state().sortType, 7);
    QList<qint64> sorted = amounts();
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_EQ(image(Model::OrderAmount), TradeOrderListLogic::sortDownImage);

    clickHeader(Model::OrderAmount);
    EXPECT_EQ(state().sortType, 8);
    sorted = amounts();
    EXPECT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend()));
    EXPECT_EQ(image(Model::OrderAmount), TradeOrderListLogic::sortUpImage);

    clickHeader(Model::OrderAmount);
    EXPECT_EQ(state().sortType, 0);
    // State 0 is a sort of its own and not a return to the reply's order. The times are compared
    // as texts.
    const QStringList times = column(Model::OrderTime);
    EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()))
        << "state 0: by order time, newest first";
    for (int c : { Model::Code, Model::Status, Model::OrderPrice, Model::OrderAmount })
        EXPECT_EQ(image(c), TradeOrderListLogic::sortDefaultImage);

    clickHeader(Model::Code);
    // Clicking another header starts that header's cycle at its first state, here 5 for the price,
    // whatever state the previous one was in, and the previous header loses its mark.
    clickHeader(Model::OrderPrice);
    EXPECT_EQ(state().sortType, 5);
    EXPECT_EQ(image(Model::Code), TradeOrderListLogic::sortDefaultImage);
    EXPECT_EQ(image(Model::OrderPrice), TradeOrderListLogic::sortDownImage);
    QList<double> prices;
    for (const auto &row : state().showList)
        prices << row->orderPrice;
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()));

    // The filter keeps the sorted order.
    QTest::mouseClick(m_page->filterButton(1), Qt::LeftButton);
    drainEvents();
    prices.clear();
    for (const auto &row : state().showList)
        prices << row->orderPrice;
    EXPECT_TRUE(std::is_sorted(prices.begin(), prices.end()));
    QTest::mouseClick(m_page->filterButton(0), Qt::LeftButton);
    drainEvents();

    // An order push reloads: the reply's order, the mark and the state stay.
    const int before = m_peer.requestCount(kTradeOrderListOrders);
    // The push replaces the rows without sorting them again, so sortType stays 5 and the header
    // keeps its mark while the rows stand in the reply's order. The click at the end therefore
    // goes on to 6 and does not start again at 5.
    eventbus().fire(EventOrderRefresh {});
    reloaded(before);
    EXPECT_EQ(column(Model::OrderAmount), replyOrder);
    EXPECT_EQ(state().sortType, 5);
    EXPECT_EQ(image(Model::OrderPrice), TradeOrderListLogic::sortDownImage);
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_TRUE(m_peer.lastRequest(kTradeOrderListOrders).body.contains(R"("algoId":null)"));
    // The next click continues that header's cycle.
    clickHeader(Model::OrderPrice);
    EXPECT_EQ(state().sortType, 6);
}

TEST_F(OrderListTab, RepliesOfEveryShape)
{
    open();
    const QList<peer::PeerOrder> seed = account().orders;
    // The toasts are cleared before each press, so what a check finds in m_toasts belongs to that
    // one load.
    auto reload = [&] {
        const int before = m_peer.requestCount(kTradeOrderListOrders);
        m_toasts.clear();
        QTest::mouseClick(m_page->refreshButton(), Qt::LeftButton);
        reloaded(before);
    };

    // 120 orders, then 10.
    QList<peer::PeerOrder> many;
    for (int i = 0; i < 120; ++i) {
        peer::PeerOrder o = seed.first();
        // The copies get the numbers 500000 to 500119, because marks and lookups go by order
        // number. The shorter reply afterwards shows that a load replaces the rows and does not
        // add to them.
        o.row.insert("orderNo", 500000 + i);
        many << o;
    }
    account().orders = many;
    reload();
    EXPECT_EQ(m_page->model()->rowCount(), 120);
    account().orders = many.mid(0, 10);
    reload();
    EXPECT_EQ(m_page->model()->rowCount(), 10);

    // A row without a required key: the reply is unusable, the rows stay.
    peer::PeerOrder broken = seed.first();
    broken.row.remove("orderNo");
    // The sound row comes first, so keeping the ten old rows also proves that nothing of a
    // half-readable reply is taken over.
    account().orders = { seed.first(), broken };
    reload();
    EXPECT_EQ(m_toasts, QStringList { "服务器回复格式错误" });
    EXPECT_EQ(m_page->model()->rowCount(), 10);

    // Refused: the envelope's message, the rows stay.
    m_peer.injectFault(kTradeOrderListOrders, PeerFault::errorEnvelope("1", "查询委托失败"));
    reload();
    EXPECT_EQ(m_toasts, QStringList { "查询委托失败" });
    EXPECT_EQ(m_page->model()->rowCount(), 10);

    // Empty: the table empties; the toast only for a load with the indicator.
    account().orders.clear();
    reload();
    EXPECT_EQ(m_toasts, QStringList { "暂无数据" });
    EXPECT_EQ(m_page->model()->rowCount(), 0);
    m_toasts.clear();
    const int before = m_peer.requestCount(kTradeOrderListOrders);
    // A pushed reload runs without the indicator, and so it stays silent about the same empty
    // reply that raised a toast for the button.
    eventbus().fire(EventOrderRefresh {});
    reloaded(before);
    EXPECT_TRUE(m_toasts.isEmpty());
}

TEST_F(OrderListTab, AlgorithmicOrderJumpRefreshAndTabChanges)
{
    // The children are copies appended behind the seed's ten orders, 12 in all. The originals keep
    // their own algoId, so asking for 77 finds exactly these two.
    for (int i = 0; i < 2; ++i) {
        peer::PeerOrder child = account().orders.at(i);
        child.algoId = 77;
        account().orders << child;
    }
    open();
    ASSERT_EQ(state().showList.size(), 12);
    // The pause leaves time for an unwanted request to arrive; without it a count that has not
    // changed would prove nothing.
    auto fire = [&](double page, int id) {
        eventbus().fire(EventTradePageViewChange { page, id });
        testsupport::pause(200);
        drainEvents();
    };

    // Another tab or a half-way position: nothing.
    fire(0.5, 77);
    fire(2.0, 77);
    EXPECT_EQ(m_peer.requestCount(kTradeOrderListOrders), 1);
    // Shown again without an id and none stored: only the focus.
    fire(1.0, 0);
    EXPECT_EQ(m_peer.requestCount(kTradeOrderListOrders), 1);

    // A jump from algorithmic order 77: its children, with the indicator.
    m_peer.injectFault(kTradeOrderListOrders, PeerFault::delay(300));
    eventbus().fire(EventTradePageViewChange { 1.0, 77 });
    EXPECT_TRUE(waitUntil([&] { return m_overlay->isLoading(); }));
    ASSERT_TRUE(waitUntil([&] { return !m_overlay->isLoading(); }));
    // From here the argument is the number of loads before the step: 1 after the opening, 2 after
    // the jump, 3 after the refresh, which makes 4 at the end.
    reloaded(1);
    EXPECT_TRUE(m_peer.lastRequest(kTradeOrderListOrders).body.contains(R"("algoId":77)"));
    EXPECT_EQ(state().showList.size(), 2);
    EXPECT_EQ(state().algorithmId, 77);

    // Refresh: all of today's orders; the stored id stays.
    QTest::mouseClick(m_page->refreshButton(), Qt::LeftButton);
    reloaded(2);
    EXPECT_TRUE(m_peer.lastRequest(kTradeOrderListOrders).body.contains(R"("algoId":null)"));
    EXPECT_EQ(state().showList.size(), 12);
    EXPECT_EQ(state().algorithmId, 77);

    // Shown again with id 0: one reload without an id, then the stored id is 0.
    eventbus().fire(EventTradePageViewChange { 1.0, 0 });
    reloaded(3);
    testsupport::pause(200); // no second reload
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(kTradeOrderListOrders), 4);
    EXPECT_TRUE(m_peer.lastRequest(kTradeOrderListOrders).body.contains(R"("algoId":null)"));
    EXPECT_EQ(state().algorithmId, 0);
    fire(1.0, 0);
    EXPECT_EQ(m_peer.requestCount(kTradeOrderListOrders), 4);
}

TEST_F(OrderListTab, TheFirstLoadOfAJumpCarriesTheIdWithoutTheIndicator)
{
    // Only one of the ten orders is given the id, so a single shown row proves that the id from
    // the constructor reached the peer in the first request.
    account().orders[0].algoId = 77;
    open(77);
    EXPECT_TRUE(m_peer.lastRequest(kTradeOrderListOrders).body.contains(R"("algoId":77)"));
    EXPECT_EQ(state().showList.size(), 1);
    EXPECT_EQ(state().algorithmId, 77);
}

TEST_F(OrderListTab, NothingIsAskedWhileTheTradeAccountIsLoggedOut)
{
    // Overwrites the login written by SetUp(). The page is built by hand because open() would wait
    // for a load that does not come here. All three ways to load are tried: the page's start, an
    // order push and the refresh button.
    setTradeLogin(2);
    m_page = new TradeOrderListPage(0, &m_window);
    m_page->show();
    eventbus().fire(EventOrderRefresh {});
    QTest::mouseClick(m_page->refreshButton(), Qt::LeftButton);
    testsupport::pause(400);
    drainEvents();
    EXPECT_EQ(m_peer.requestCount(kTradeOrderListOrders), 0);
    EXPECT_EQ(m_page->model()->rowCount(), 0);

    // Cancelling says why.
    pressCancel();
    EXPECT_EQ(m_toasts.last(), "登录交易账户后查看详情");
    EXPECT_EQ(confirmation(), nullptr);
}

// --- marking ----------------------------------------------------------------------------

TEST_F(OrderListTab, RowAndHeaderCheckBoxes)
{
    open();
    auto headerImage = [&] {
        return m_page->model()->headerData(Model::Check, Qt::Horizontal, Qt::UserRole).toString();
    };
    // One click on the header marks all ten rows. The header's own image follows the rows:
    // unmarking a single one sets it back, and marking that row again completes the set and
    // restores it.
    clickHeader(Model::Check);
    EXPECT_TRUE(state().isChooseAll);
    EXPECT_EQ(state().chooseMap.size(), 10);
    EXPECT_EQ(headerImage(), Model::selectedImage);

    clickRow(2);
    EXPECT_FALSE(state().isChooseAll);
    EXPECT_FALSE(m_page->model()->index(2, Model::Check).data(Qt::UserRole).toBool());
    EXPECT_EQ(headerImage(), Model::normalImage);
    clickRow(2);
    EXPECT_TRUE(state().isChooseAll);
    // chooseMap keeps the order of marking, not of number or position. The cancels go out in that
    // order, so a row unmarked and marked again moves to the end.
    EXPECT_EQ(state().chooseMap.keys().last(), state().showList.at(2)->orderNo)
        << "marked last, so last in the map";

    // A filter clears every mark.
    QTest::mouseClick(m_page->filterButton(1), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(state().isChooseAll);
    EXPECT_TRUE(state().chooseMap.isEmpty());
    // Goes through orderList, so rows the filter now hides are checked as well. A mark left on one
    // of them could send a cancel for an order the user cannot see.
    for (const auto &row : state().orderList)
        EXPECT_FALSE(row->isSelected);
}

TEST_F(OrderListTab, CancelGuards)
{
    account().orders.clear();
    open();
    connectTrading();

    // The header's check box on an empty table marks nothing.
    clickHeader(Model::Check);
    // isChooseAll is true here although chooseMap is empty, so the cancel button has to judge by
    // the marked rows and not by this flag.
    EXPECT_TRUE(state().isChooseAll);
    pressCancel();
    EXPECT_EQ(m_toasts.last(), "请先选择一个订单");

    // Frozen account.
    AppTool::setAccountStateSource([](auto answer) { answer(2); });
    pressCancel();
    EXPECT_EQ(m_toasts.last(), "当前状态不能操作此功能！");
    AppTool::setAccountStateSource({});
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_TRUE(m_trade->framesOfType(13).isEmpty());
}

// --- cancelling -------------------------------------------------------------------------

TEST_F(OrderListTab, MarkedRowsAreCancelledOncePerWorkingOrderAndReportedOnce)
{
    open();
    connectTrading();
    // The second answer comes later: no report after the first.
    m_trade->script = [](quint8, int index, const QByteArray &) {
        TradeServer::Answer a;
        a.delayMs = index == 1 ? 400 : 0;
        return a;
    };
    // "7" is marked between the two others on purpose: it is left out of the sending, and the
    // cancels for "2" and "4" still go in the order of marking. The numbers are taken now, because
    // the statuses change once the cancels are sent.
    markStatuses({ "2", "7", "4" });
    const qint64 pending2 = orderNoOf("2"), dealt = orderNoOf("7"), pending4 = orderNoOf("4");

    // 取消 sends nothing and leaves the marks.
    pressCancel();
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_EQ(confirmation()->content(), "您确认将所选委托合约撤销吗?");
    QTest::mouseClick(confirmation()->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return confirmation() == nullptr; }));
    EXPECT_EQ(state().chooseMap.size(), 3);
    EXPECT_TRUE(m_trade->framesOfType(13).isEmpty());

    pressCancel();
    m_toasts.clear();
    confirm();
    ASSERT_TRUE(waitUntil([&] { return m_trade->framesOfType(13).size() == 2; }));
    const auto sent = cancels();
    const qint64 userId = stateA().userByEmail(kDemo)->id;
    EXPECT_EQ(sent[0].orderid(), pending2);
    EXPECT_EQ(sent[1].orderid(), pending4);
    for (const auto &req : sent) {
        EXPECT_EQ(req.userid(), userId);
        EXPECT_EQ(req.unitid(), userId);
        EXPECT_EQ(req.operatorno(), userId);
        EXPECT_EQ(req.canceltype(), 2);
        EXPECT_EQ(req.trademode(), 1);
    }
    EXPECT_EQ(confirmation(), nullptr);
    // The two sent rows say so; the dealt one keeps its status and its mark.
    QStringList texts;
    // "999" is set by the list when the cancel is sent, before any answer has changed the server's
    // view of the order.
    for (const auto &row : state().showList) {
        if (row->orderNo == pending2 || row->orderNo == pending4) {
            EXPECT_EQ(row->status, "999");
            texts << row->statusStr;
        }
        if (row->orderNo == dealt) {
            EXPECT_EQ(row->status, "7");
            EXPECT_TRUE(row->isSelected);
        }
    }
    EXPECT_EQ(texts, QStringList({ "撤单中", "撤单中" }));
    EXPECT_TRUE(column(Model::Status).contains("撤单中"));

    // 150 ms lies between the two answers, at 0 and 400 ms, so a report made after the first one
    // would already be in m_toasts, and the indicator would be gone.
    testsupport::pause(150);
    EXPECT_TRUE(m_toasts.isEmpty()) << "no report before the last answer";
    EXPECT_TRUE(m_overlay->isLoading());
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("撤单请求成功"); }));
    EXPECT_EQ(m_toasts, QStringList { "撤单请求成功" });
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_EQ(resultDialog(), nullptr);

    // Again before a reload: only sent and dealt rows are marked.
    pressCancel();
    EXPECT_EQ(m_toasts.last(), "暂无可撤订单");
    EXPECT_EQ(confirmation(), nullptr);
    // A sent row cannot be unmarked.
    const int sentRow = int(statuses().indexOf("999"));
    clickRow(sentRow);
    EXPECT_TRUE(state().showList.at(sentRow)->isSelected);
}

TEST_F(OrderListTab, EnterConfirmsOnceAndCancelPressedWhileTheBatchRunsSaysWhy)
{
    open();
    connectTrading();
    // An answer that never comes keeps the batch open, so the second press of the button surely
    // meets a cancel still under way.
    m_trade->script = [](quint8, int, const QByteArray &) {
        TradeServer::Answer a;
        a.never = true;
        return a;
    };
    markStatuses({ "2" });
    pressCancel();
    ASSERT_NE(confirmation(), nullptr);
    // The keyboard starts on 确定: Enter, twice, confirms once.
    QWidget *focus = confirmation()->focusWidget();
    ASSERT_EQ(focus, confirmation()->findChild<QPushButton *>("okButton"));
    QTest::keyClick(focus, Qt::Key_Return);
    QTest::keyClick(focus, Qt::Key_Return);
    // The wait would also be satisfied for a moment if two cancels were on their way, so the count
    // is checked again at the end, after the drains and the second press.
    ASSERT_TRUE(waitUntil([&] { return m_trade->framesOfType(13).size() == 1; }));
    drainEvents();
    EXPECT_EQ(confirmation(), nullptr);
    ASSERT_TRUE(logic()->isCancelling());
    m_toasts.clear();
    pressCancel();
    EXPECT_EQ(m_toasts, QStringList { "正在撤单，请稍候" });
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(m_trade->framesOfType(13).size(), 1);
}

TEST_F(OrderListTab, RefusedCancelsAreListedInArrivalOrderWhateverOrderTheAnswersCome)
{
    struct Case
    {
        const char *name;
        bool reversed;
    };
    for (const Case c : { Case { "in order", false }, Case { "reversed", true } }) {
        SCOPED_TRACE(c.name);
        open();
        connectTrading();
        // With a batch of three the server collects all three answers and sends them last to
        // first. The script decides by the cancel's own index, so the same orders are refused in
        // both cases.
        if (c.reversed) {
            m_trade->replyMode = TradeServer::ReplyMode::Reverse;
            m_trade->reverseBatch = 3;
        }
        m_trade->script = [](quint8, int index, const QByteArray &) {
            TradeServer::Answer a;
            if (index != 1) {
                a.errorCode = 1000 + index;
                a.errorMsg = QStringLiteral("拒绝%1").arg(index);
            }
            return a;
        };
        markStatuses({ "1", "2", "3" });
        // Read before the cancel is pressed; position 0, 1 and 2 here are the script's indexes,
        // which ties each refusal to its order's name.
        const QList<qint64> numbers = state().chooseMap.keys();
        ASSERT_EQ(numbers.size(), 3);
        pressCancel();
        confirm();
        ASSERT_TRUE(waitUntil([&] { return resultDialog() != nullptr; }));
        const QString first = nameOf(numbers[0]) + ":拒绝0\n";
        const QString third = nameOf(numbers[2]) + ":拒绝2\n";
        // Index 1 is accepted and gets no line. The other two are listed as their answers arrive:
        // 0 then 2 in order, 2 then 0 when reversed. One refusal is enough to replace the success
        // toast with this dialog.
        EXPECT_EQ(resultDialog()->content(), c.reversed ? third + first : first + third);
        EXPECT_FALSE(m_overlay->isLoading());
        EXPECT_FALSE(m_toasts.contains("撤单请求成功"));
        // endCase() fails by ASSERT, which would only leave the helper; this wrapper ends the test
        // so that the next case does not start on the leftovers.
        ASSERT_NO_FATAL_FAILURE(endCase());
    }
}

TEST_F(OrderListTab, AConnectionLostMidBatchEndsEveryCancelWithALine)
{
    open();
    connectTrading();
    // The first cancel is answered normally, the second makes the server drop the connection, and
    // the third would never be answered. Both open ones therefore have to be ended by the loss
    // itself, or the batch and its indicator would stay for good.
    m_trade->script = [](quint8, int index, const QByteArray &) {
        TradeServer::Answer a;
        if (index == 1)
            a.closeConnection = true;
        if (index == 2)
            a.never = true;
        return a;
    };
    markStatuses({ "1", "2", "3" });
    const QList<qint64> numbers = state().chooseMap.keys();
    pressCancel();
    confirm();
    ASSERT_TRUE(waitUntil([&] { return resultDialog() != nullptr; }));
    // Written cancels whose connection went away may have been carried out.
    const QString lost = QStringLiteral(":委托结果未知，请核对当日委托后再操作\n");
    EXPECT_EQ(resultDialog()->content(), nameOf(numbers[1]) + lost + nameOf(numbers[2]) + lost);
    EXPECT_FALSE(m_overlay->isLoading());
    EXPECT_FALSE(logic()->isCancelling());
}

TEST_F(OrderListTab, AReloadUnderTheConfirmationCostsNothingAndTheCancelsStillGo)
{
    open();
    connectTrading();
    markStatuses({ "1", "6" });
    // Taken before the reload, which empties chooseMap. The orders to cancel are fixed when the
    // button is pressed, and the confirmation works on those.
    const QList<qint64> numbers = state().chooseMap.keys();
    pressCancel();
    ASSERT_NE(confirmation(), nullptr);

    const int before = m_peer.requestCount(kTradeOrderListOrders);
    eventbus().fire(EventOrderRefresh {});
    reloaded(before);
    EXPECT_TRUE(state().chooseMap.isEmpty()) << "the load cleared the marks";

    confirm();
    ASSERT_TRUE(waitUntil([&] { return m_trade->framesOfType(13).size() == 2; }));
    EXPECT_EQ(cancels()[0].orderid(), numbers[0]);
    EXPECT_EQ(cancels()[1].orderid(), numbers[1]);
    int cancelling = 0;
    // The reload has replaced the row objects, so the "999" has to be put on the new rows, found
    // by their order number.
    for (const auto &row : state().showList)
        cancelling += row->status == "999" && numbers.contains(row->orderNo);
    EXPECT_EQ(cancelling, 2) << "the rows shown now under those numbers";
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("撤单请求成功"); }));
}

TEST_F(OrderListTab, AnAcceptedCancelIsBookedPushedAndShownAfterTheReload)
{
    open();
    connectTrading(true);
    markStatuses({ "4" });
    const qint64 number = state().chooseMap.keys().first();
    // The count is taken before the press, so a reload that arrives while the dialog is being
    // confirmed is not missed.
    const int before = m_peer.requestCount(kTradeOrderListOrders);
    pressCancel();
    confirm();
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains("撤单请求成功"); }));
    // The pushes become one order refresh after the socket's debounce.
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kTradeOrderListOrders) > before; }));
    // The socket's own refresh after its login may be the first answer counted here, so wait
    // for the reload that carries the booked cancel.
    const auto shown = [&] { return shownRow(number); };
    ASSERT_TRUE(waitUntil([&] { return shown() && shown()->status == "8"; }))
        << (shown() ? shown()->status.toStdString() : "row gone");
    // The order was marked when its cancel went out; the reloaded row starts without a mark.
    EXPECT_FALSE(shown()->isSelected);
}

TEST_F(OrderListTab, ACancelRefusedForAnEndedOrderShowsTheOrderAsItStands)
{
    // The order ends at the server while the list still shows it working (cancelled from
    // another session, or dealt while the confirmation was open): the refusal pushes nothing.
    struct Case
    {
        const char *name;
        const char *status;
        bool reloadUnderTheConfirmation;
    };
    for (const Case c :
         { Case { "list not told", "2", false }, Case { "list reloaded", "6", true } }) {
        SCOPED_TRACE(c.name);
        open();
        connectTrading(true);
        markStatuses({ c.status });
        const qint64 number = state().chooseMap.keys().first();
        // Changes the peer's copy after the row was marked, so the terminal still holds the old
        // status. `order` must be a reference: a copy would leave the peer's order as it was.
        for (peer::PeerOrder &order : account().orders) {
            if (order.row.value("orderNo").toInteger() == number) {
                order.row.insert("status", QStringLiteral("8"));
                order.row.insert("statusStr", QStringLiteral("已撤"));
            }
        }
        pressCancel();
        ASSERT_NE(confirmation(), nullptr);
        // In the second case the list already shows "8" when 确定 is pressed. The cancel is sent all
        // the same, and both cases expect the same refusal.
        if (c.reloadUnderTheConfirmation) {
            const int before = m_peer.requestCount(kTradeOrderListOrders);
            eventbus().fire(EventOrderRefresh {});
            reloaded(before);
        }
        confirm();
        ASSERT_TRUE(waitUntil([&] { return resultDialog() != nullptr; }));
        EXPECT_EQ(resultDialog()->content(), nameOf(number) + ":委托已结束，无法撤单\n");
        const auto shown = [&] { return shownRow(number); };
        // In the first case the test fires no refresh, so the list has to get to the server's
        // status without its help. The text checked next must be the server's too, not the 撤单中
        // that sending puts there.
        ASSERT_TRUE(waitUntil([&] { return shown() && shown()->status == "8"; }))
            << (shown() ? shown()->status.toStdString() : "row gone");
        EXPECT_EQ(shown()->statusStr, "已撤");
        ASSERT_NO_FATAL_FAILURE(endCase());
    }
}

TEST_F(OrderListTab, ALoginAfterALostConnectionAsksForTheOrdersAgain)
{
    open();
    // A local server and a local SocketManager are used, not the singleton, so the waits can be
    // shortened to 30 ms. m_trade stays null and TearDown() ends no session. The server is
    // declared first, so the socket is destroyed before it.
    TradeServer server;
    ASSERT_TRUE(server.listen());
    SocketManager::Timing timing;
    timing.reconnectDelayMs = 30;
    timing.debounceMs = 30;
    timing.refreshDelayMs = 30;
    SocketManager socket(timing);
    // The hooks are replaced by empty ones, so losing the connection on purpose does not log the
    // terminal out or raise toasts.
    socket.setHooks({ .dismissLoading = [] {},
                      .toast = [](const QString &) {},
                      .disconnectQuotes = [] {},
                      .leaveSession = [] {} });
    socket.setAddress(server.host(), server.port());
    socket.connect();
    ASSERT_TRUE(waitUntil([&] { return socket.heartbeatRunning(); }));
    // 200 ms is well beyond the 30 ms delays, so a refresh after the first login would have been
    // counted by now. Only a login that follows a lost connection asks again.
    testsupport::pause(200);
    EXPECT_EQ(m_peer.requestCount(kTradeOrderListOrders), 1);

    server.closeClients();
    ASSERT_TRUE(waitUntil([&] { return m_peer.requestCount(kTradeOrderListOrders) == 2; }));
    EXPECT_TRUE(m_peer.lastRequest(kTradeOrderListOrders).body.contains(R"("algoId":null)"));
}

} // namespace
