// The algorithmic-order tab against the test peer: the list request's body for every way a
// load starts, the links each status gets, a row click and the arrow keys.
#include <QLabel>
#include <QScrollBar>

#include "algo_fixture.h"
#include "kit/clock.h"
#include "pages/trade/algo/detail/trade_algorithm_detail_page.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"

namespace {

using Body = QJsonObject;

// Shapes the peer's orders, opens the tab, acts on it by click, key or event, and compares the
// requests received with the state and widgets that result. The tab reads orders only when it
// loads, so data is changed before open() or followed by a refresh. Each wait for a load uses a
// request count taken before the action. Selection lives in the tab's state, while a chosen
// instrument travels on to the trade page's state, so the click test watches both.
TEST_F(AlgoFixture, EveryLoadSendsTheTypeItStandsFor)
{
    open();
    EXPECT_EQ(m_peer.lastRequest(kList).json.value("algoType"), QJsonValue(QJsonValue::Null))
        << "the first load names the key with a null value";
    // Undefined and null differ in Qt's JSON: the first load sends the key with null, whereas
    // choosing 全部 later leaves the key out.
    EXPECT_TRUE(m_peer.lastRequest(kList).json.contains("algoType"));
    EXPECT_EQ(state().algoList.size(), account().algoOrders.size());

    struct Step
    {
        const char *what;
        std::function<void()> act;
        std::optional<Body> sent; // none: nothing is sent
    };
    // The steps run in order and build on each other: each refresh repeats the type the step
    // before it chose, and the last event still finds type 3.
    const QList<Step> steps {
        { "TWAP", [&] { chooseType(1); }, Body { { "algoType", 1 } } },
        { "TWAP again", [&] { chooseType(1); }, std::nullopt },
        { "全部", [&] { chooseType(0); }, Body {} },
        { "refresh under 全部", [&] { QTest::mouseClick(m_page->refreshButton(), Qt::LeftButton); },
          Body {} },
        { "Trigger", [&] { chooseType(3); }, Body { { "algoType", 3 } } },
        { "refresh under Trigger",
          [&] { QTest::mouseClick(m_page->refreshButton(), Qt::LeftButton); },
          Body { { "algoType", 3 } } },
        { "an accepted algorithmic order", [&] { eventbus().fire(EventAlgoListRefresh {}); },
          Body { { "algoType", 3 } } },
    };
    for (const Step &step : steps) {
        const int before = m_peer.requestCount(kList);
        step.act();
        if (!step.sent) {
            // Nothing will arrive to wait for, so the step gets time in which a wrong request
            // would show.
            settle();
            EXPECT_EQ(m_peer.requestCount(kList), before) << step.what;
            continue;
        }
        loaded(before);
        // Exactly one more: the wait above would not by itself rule out a second request.
        EXPECT_EQ(m_peer.requestCount(kList), before + 1) << step.what;
        EXPECT_EQ(lastListBody(), *step.sent) << step.what;
    }
    // The Trigger filter's rows are what the tab shows.
    for (const auto &row : state().algoList)
        EXPECT_EQ(row->algoName.value_or(QString()), QStringLiteral("Trigger"));
    EXPECT_EQ(m_page->rows().size(), state().algoList.size());
    EXPECT_TRUE(m_page->typeButton(3)->isChecked());
}

TEST_F(AlgoFixture, AFailedLoadToastsAndKeepsTheRows)
{
    open();
    const int rows = int(state().algoList.size());
    m_peer.injectFault(kList, PeerFault::errorEnvelope("1", QStringLiteral("查询失败")));
    const int before = m_peer.requestCount(kList);
    chooseType(2);
    loaded(before);
    // With no toasts the index is -1 and value() returns an empty string, so the check fails
    // instead of crashing.
    EXPECT_EQ(m_toasts.value(m_toasts.size() - 1), QStringLiteral("查询失败"));
    // The failed load was for another type, yet the rows of the earlier load stay on screen.
    EXPECT_EQ(m_page->rows().size(), rows);
}

TEST_F(AlgoFixture, EachStatusGetsItsLinksAndTheQuantityItsSeparators)
{
    // A reference to the account's array: assigning to it below replaces what the peer serves,
    // which must happen before open().
    auto &rows = account().algoOrders;
    struct Case
    {
        QJsonValue status; // Undefined: no "status" key
        QStringList links;
    };
    // An empty and a missing status get the same links as "3", so neither can be stopped from the
    // list.
    const QList<Case> cases {
        { "1", { "详情", "终止" } },
        { "2", { "详情", "委托", "终止", "终止并撤单" } },
        { "3", { "详情", "委托" } },
        { "", { "详情", "委托" } },
        { QJsonValue::Undefined, { "详情", "委托" } },
    };
    QJsonArray fixture;
    for (const Case &c : cases) {
        // Every row is a copy of the same order and differs only in its status, so differing links
        // can come from nothing else.
        QJsonObject row = rows.at(0).toObject();
        // Removed first, so that the Undefined case really goes out without the key.
        row.remove("status");
        if (!c.status.isUndefined())
            row.insert("status", c.status);
        fixture.append(row);
    }
    rows = fixture;
    open();
    ASSERT_EQ(m_page->rows().size(), cases.size());
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(linksOf(i), cases.at(i).links)
            << "status " << cases.at(i).status.toString().toStdString();
    EXPECT_TRUE(row(0)->findChild<QLabel *>() != nullptr);
    QStringList texts;
    for (QLabel *label : row(0)->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("5,000"))) << texts.join('|').toStdString();
    EXPECT_EQ(m_page->operationShare(), 5);

    // English: the wider action column, and the red link reads as the table has it.
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    testsupport::drainEvents();
    EXPECT_EQ(m_page->operationShare(), 6);
    // Row 1 has status "2", whose last link is the one that stops and cancels.
    EXPECT_EQ(linksOf(1).last(), QStringLiteral("Cancel"));
    EXPECT_EQ(m_page->titles().first()->text(), tr_("算法"));
    // The locale sits in a singleton that outlives this test, so Chinese is put back for whatever
    // runs next.
    ordertest::useChinese();
}

TEST_F(AlgoFixture, ARowClickHandsItsInstrumentAndALinkRunsOnlyItself)
{
    open();
    const int first = 0;
    clickRow(first);
    EXPECT_TRUE(state().algoList.at(first)->isSelected);
    EXPECT_EQ(state().selectedAlgo, state().algoList.at(first));
    // The instrument is loaded after the click, so it has to be waited for.
    ASSERT_TRUE(waitFor([&] { return st().stockInfo != nullptr; }));
    EXPECT_EQ(st().stockInfo->innerCode, state().algoList.at(first)->innerCode);
    EXPECT_TRUE(m_page->hasFocus()) << "the arrow keys follow a click";

    // A row without "innerCode" hands "", which loads nothing into the form or the chart.
    const int bare = rowWithout("innerCode");
    ASSERT_GE(bare, 0);
    // The pointer is kept so the later check can tell that not even an equal instrument was loaded
    // again.
    const auto before = st().stockInfo;
    clickRow(bare);
    EXPECT_EQ(state().selectedAlgo->innerCode, QString());
    settle();
    EXPECT_EQ(st().stockInfo, before);

    // "详情" of another row opens its detail; the highlight stays where it was.
    const int other = bare == first + 1 ? first + 2 : first + 1;
    ASSERT_LT(other, state().algoList.size());
    clickLink(other, "detailLink");
    auto *detail = m_window.findChild<TradeAlgorithmDetailPage *>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->detail().id, state().algoList.at(other)->id);
    EXPECT_EQ(state().selectedAlgo, state().algoList.at(bare));
    EXPECT_FALSE(state().algoList.at(other)->isSelected);
}

TEST_F(AlgoFixture, OrderLinkJumpsWithTheRowsUidAndARowWithoutOneSaysWhyItStaysPut)
{
    // Declared before the subscription, so it outlives the handler that writes to it by reference.
    QList<qint64> jumps;
    kit::Subscription s = eventbus().on<EventSkipToOrderPage>(
        [&](const EventSkipToOrderPage &e) { jumps << e.algorithmId; });
    // A uid past 32 bits arrives whole.
    QJsonObject wide = account().algoOrders.at(1).toObject();
    wide.insert("uid", 9000000001LL);
    account().algoOrders.replace(1, wide);
    open();
    ASSERT_GT(state().algoList.size(), 1) << "the list loaded";
    // Found by id because the list's order need not be the order in which the peer stores its
    // rows.
    const int widened = rowOf(wide.value("id").toInteger());
    ASSERT_GE(widened, 0);
    ASSERT_EQ(state().algoList.at(widened)->status, QStringLiteral("2"));
    clickLink(widened, "orderLink");
    const int bare = rowWithout("uid");
    ASSERT_GE(bare, 0);
    m_toasts.clear();
    clickLink(bare, "orderLink");
    settle();
    // A single entry shows both things: the wide uid was not cut, and the row without one fired no
    // jump.
    EXPECT_EQ(jumps, QList<qint64>({ 9000000001LL }));
    EXPECT_EQ(m_toasts, QStringList { "该算法单暂无委托" });
}

TEST_F(AlgoFixture, ArrowKeysWrapAroundAndScrollToTheChosenRow)
{
    account().algoOrders = QJsonArray();
    peer::AlgoModes::seedMany(m_peer.state<peer::StateB>(), account(), kit::Clock::now(), 40);
    open();
    key(Qt::Key_Up); // nothing chosen yet: the first row
    EXPECT_EQ(state().selectedAlgo, state().algoList.first());

    const int n = int(state().algoList.size());
    QScrollBar *bar = m_page->list()->verticalScrollBar();
    struct Step
    {
        Qt::Key key;
        int row;
    };
    // With 40 rows the steps go from row 0 up to 39, down to 0, on to 1 and back to 0, so both
    // ends wrap.
    for (const Step &step : { Step { Qt::Key_Up, n - 1 }, Step { Qt::Key_Down, 0 },
                              Step { Qt::Key_Down, 1 }, Step { Qt::Key_Up, 0 } }) {
        key(step.key);
        EXPECT_EQ(state().selectedAlgo, state().algoList.at(step.row));
        // A row is 32 pixels high, so row 39 asks for offset 1248.
        EXPECT_EQ(state().scrollOffset, step.row * 32);
        EXPECT_TRUE(state().algoList.at(step.row)->isSelected);
        // The state keeps the offset as asked, while the scroll bar stops at its maximum; near the
        // end of the list the two differ.
        const int expected = std::min(step.row * 32, bar->maximum());
        EXPECT_TRUE(waitFor([&] { return bar->value() == expected; })) << bar->value();
    }

    // A reload leaves no row highlighted while the old choice is remembered; ↓ then takes the
    // first row.
    key(Qt::Key_Down);
    ASSERT_EQ(state().selectedAlgo, state().algoList.at(1));
    const auto old = state().selectedAlgo;
    const int before = m_peer.requestCount(kList);
    logic()->refreshList();
    loaded(before);
    EXPECT_EQ(state().selectedAlgo, old);
    for (const auto &r : state().algoList)
        EXPECT_FALSE(r->isSelected);
    // Were the remembered row 1 the starting point, this would land on row 2. Without a
    // highlighted row the keys start at the top.
    key(Qt::Key_Down);
    EXPECT_EQ(state().selectedAlgo, state().algoList.first());
}

TEST_F(AlgoFixture, ArrowKeysOnAnEmptyListDoNothing)
{
    account().algoOrders = QJsonArray();
    open();
    // With no rows there is nothing to wrap to, so both directions must leave the selection null.
    key(Qt::Key_Down);
    key(Qt::Key_Up);
    EXPECT_EQ(state().selectedAlgo, nullptr);
    EXPECT_TRUE(m_page->rows().isEmpty());
}

TEST_F(AlgoFixture, HeaderTitlesStayOverTheirColumnsWithAndWithoutAScrollBar)
{
    // At 32 pixels a row, 3 rows take 96 and fit the window, while 40 take 1280 and need the
    // scroll bar.
    for (int rows : { 3, 40 }) {
        SCOPED_TRACE(rows);
        account().algoOrders = QJsonArray();
        peer::AlgoModes::seedMany(m_peer.state<peer::StateB>(), account(), kit::Clock::now(), rows);
        // Only the first round opens the tab. A second open() would overwrite m_page, and
        // TearDown() deletes just the page it points to.
        if (!m_page) {
            open();
        } else {
            const int before = m_peer.requestCount(kList);
            logic()->refreshList();
            loaded(before);
        }
        testsupport::drainEvents();
        ASSERT_EQ(m_page->rows().size(), rows);
        EXPECT_EQ(m_page->list()->verticalScrollBar()->isVisible(), rows == 40);
        QWidget *first = row(0);
        const QList<QLabel *> titles = m_page->titles();
        // The columns are paired by index below, which holds only if each title has one cell in
        // the row's layout.
        ASSERT_EQ(first->layout()->count(), titles.size());
        for (int c = 0; c < titles.size(); ++c) {
            QWidget *cell = first->layout()->itemAt(c)->widget();
            // Title and cell have different parents, so both are mapped into the page before they
            // are compared.
            const QRect title(titles.at(c)->mapTo(m_page, QPoint(0, 0)), titles.at(c)->size());
            const QRect column(cell->mapTo(m_page, QPoint(0, 0)), cell->size());
            EXPECT_EQ(title.left(), column.left()) << titles.at(c)->text().toStdString();
            // The right edge is checked too, since a column could start in the right place and
            // still have the wrong width.
            EXPECT_EQ(title.right(), column.right()) << titles.at(c)->text().toStdString();
        }
    }
}

} // namespace
