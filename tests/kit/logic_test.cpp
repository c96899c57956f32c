/*
 * Binds callbacks to ids on a logic object, calls update() and then drains the event queue, since
 * redraws run on a later pass and not inside update(). The view given to bind() limits the
 * binding's life, and the drawn lists and counters show which callbacks ran and how often.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "kit/logic.h"
#include "test_support.h"

TEST(LogicUpdate, RedrawsOnlyBoundIdsAndEverythingWithoutIds)
{
    kit::Logic logic;
    QWidget view;
    QStringList drawn;
    logic.bind("UnitAsset", &view, [&] { drawn << "asset"; });
    logic.bind("network", &view, [&] { drawn << "network"; });
    logic.bind(QString(), &view, [&] { drawn << "plain"; });

    logic.update({ "network" });
    testsupport::drainEvents();
    EXPECT_EQ(drawn, QStringList{ "network" });

    drawn.clear();
    logic.update();
    testsupport::drainEvents();
    EXPECT_EQ(drawn, (QStringList{ "asset", "network", "plain" }));
}

TEST(LogicUpdate, UpdatesInOneTurnCoalesceIntoOneRedraw)
{
    kit::Logic logic;
    QWidget view;
    int assets = 0, network = 0;
    logic.bind("UnitAsset", &view, [&] { ++assets; });
    logic.bind("network", &view, [&] { ++network; });
    for (int i = 0; i < 100; ++i)
        logic.update({ "UnitAsset" });
    // The 101 calls name "UnitAsset" every time and "network" once, yet each binding may run only
    // once when the queue drains.
    logic.update({ "network", "UnitAsset" });
    EXPECT_EQ(assets, 0) << "redraw is deferred";
    testsupport::drainEvents();
    EXPECT_EQ(assets, 1);
    EXPECT_EQ(network, 1);
}

TEST(LogicUpdate, BindingEndsWithItsContext)
{
    kit::Logic logic;
    int count = 0;
    {
        QWidget view;
        logic.bind("x", &view, [&] { ++count; });
    }
    // The view died at the brace above while the logic lives on, so the id is still valid but
    // nothing may answer it.
    logic.update({ "x" });
    testsupport::drainEvents();
    EXPECT_EQ(count, 0);
}

TEST(LogicUpdate, IndexedBindingGetsEveryRowOfTheTurnInOneCall)
{
    kit::Logic logic;
    QWidget view;
    QList<QSet<qint64>> calls;
    int plain = 0;
    logic.bindIndexed("market_item_", &view, [&](const QSet<qint64> &rows) { calls << rows; });
    logic.bind(QString(), &view, [&] { ++plain; });

    logic.update({ "market_item_3" });
    // Rows 3, 12 and 3 again merge into {3, 12}; the bare prefix, the tail "x" and the id without
    // the prefix add no row.
    logic.update({ "market_item_12", "market_item_3", "market_item_", "market_item_x",
                   "choose_market_btn" });
    testsupport::drainEvents();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0], (QSet<qint64>{ 3, 12 }));

    calls.clear();
    logic.update();
    testsupport::drainEvents();
    EXPECT_TRUE(calls.isEmpty()) << "a full redraw goes to the plain binding";
    EXPECT_EQ(plain, 1);
}
