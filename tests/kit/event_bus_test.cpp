/*
 * Checks how the event bus queues and hands over events. Firing stores the event for the
 * subscribers present at that moment, and they are called once the event loop runs, which is why
 * the tests drain events before checking. A subscription lasts as long as its handle, so each test
 * keeps the handles it needs in local variables. The last test covers the direct hand-over, which
 * needs no event loop.
 */
#include <gtest/gtest.h>

#include "kit/event_bus.h"
#include "test_support.h"

namespace {
struct Ping
{
    int n = 0;
};
struct Pong
{
};
} // namespace

TEST(EventBus, DeliversLaterInFiringOrderToSubscribersInSubscriptionOrder)
{
    kit::EventBus bus;
    std::vector<QString> seen;
    // The handle has to be kept: dropping the returned value would cancel the subscription at
    // once.
    auto a = bus.on<Ping>([&](const Ping &p) { seen.push_back(QStringLiteral("a%1").arg(p.n)); });
    auto b = bus.on<Ping>([&](const Ping &p) { seen.push_back(QStringLiteral("b%1").arg(p.n)); });
    bus.fire(Ping{ 1 });
    bus.fire(Ping{ 2 });
    EXPECT_TRUE(seen.empty()) << "delivery must not run inside fire()";
    testsupport::drainEvents();
    EXPECT_EQ(seen, (std::vector<QString>{ "a1", "b1", "a2", "b2" }));
}

TEST(EventBus, MatchesExactClassOnly)
{
    kit::EventBus bus;
    int pings = 0, pongs = 0;
    auto a = bus.on<Ping>([&](const Ping &) { ++pings; });
    auto b = bus.on<Pong>([&](const Pong &) { ++pongs; });
    bus.fire(Pong{});
    testsupport::drainEvents();
    EXPECT_EQ(pings, 0);
    EXPECT_EQ(pongs, 1);
}

TEST(EventBus, CancelledBeforeDeliveryReceivesNothing)
{
    kit::EventBus bus;
    int count = 0;
    auto sub = bus.on<Ping>([&](const Ping &) { ++count; });
    bus.fire(Ping{});
    // The event is already queued here, so the cancellation must still count at delivery time.
    sub.cancel();
    testsupport::drainEvents();
    EXPECT_EQ(count, 0);

    // Destroying the handle cancels too.
    {
        auto scoped = bus.on<Ping>([&](const Ping &) { ++count; });
        bus.fire(Ping{});
    }
    testsupport::drainEvents();
    EXPECT_EQ(count, 0);
}

TEST(EventBus, EventFiredWhileNobodyListensIsLost)
{
    kit::EventBus bus;
    bus.fire(Ping{ 7 });
    int count = 0;
    auto late = bus.on<Ping>([&](const Ping &) { ++count; });
    testsupport::drainEvents();
    EXPECT_EQ(count, 0);
}

TEST(EventBus, SubscriptionAfterFireDoesNotSeeTheEvent)
{
    kit::EventBus bus;
    int early = 0, late = 0;
    auto a = bus.on<Ping>([&](const Ping &) { ++early; });
    bus.fire(Ping{});
    auto b = bus.on<Ping>([&](const Ping &) { ++late; });
    testsupport::drainEvents();
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
}

TEST(EventBus, ListenersShareOnePayloadObject)
{
    kit::EventBus bus;
    // Just the addresses are compared afterwards; the payload is not read once delivery is over.
    const Ping *first = nullptr, *second = nullptr;
    auto a = bus.on<Ping>([&](const Ping &p) { first = &p; });
    auto b = bus.on<Ping>([&](const Ping &p) { second = &p; });
    bus.fire(Ping{ 3 });
    testsupport::drainEvents();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
}

TEST(EventBus, MovedSubscriptionStaysActiveAndCancelsOnce)
{
    kit::EventBus bus;
    int count = 0;
    kit::Subscription kept;
    {
        auto sub = bus.on<Ping>([&](const Ping &) { ++count; });
        // The moved-from `sub` is destroyed at the end of this block and must not cancel what
        // `kept` now holds.
        kept = std::move(sub);
    }
    bus.fire(Ping{});
    testsupport::drainEvents();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(bus.subscriberCount<Ping>(), 1);
    // Assigning an empty handle gives up the held subscription, so the count drops from 1 to 0.
    kept = kit::Subscription();
    EXPECT_EQ(bus.subscriberCount<Ping>(), 0);
}

TEST(EventBus, DeliverNowHandsEventsOverInOrderToTheSubscribersOfThatMoment)
{
    kit::EventBus bus;
    std::vector<QString> seen;
    // Declared ahead of `a`, whose callback uses both by reference; `a` is then destroyed first
    // and cannot outlive them.
    kit::Subscription late;
    kit::Subscription b;
    auto a = bus.on<Ping>([&](const Ping &p) {
        seen.push_back(QStringLiteral("a%1").arg(p.n));
        // Made during the hand-over: sees none of these events.
        if (p.n == 1 && !late.isActive())
            late = bus.on<Ping>([&](const Ping &q) { seen.push_back(QStringLiteral("late%1").arg(q.n)); });
        // Cancelled during the hand-over: receives nothing more.
        if (p.n == 2)
            b.cancel();
    });
    b = bus.on<Ping>([&](const Ping &p) { seen.push_back(QStringLiteral("b%1").arg(p.n)); });
    const Ping events[] = { { 1 }, { 2 }, { 3 } };
    bus.deliverNow(events, 3);
    // Event 1 reaches a and b. During event 2, a cancels b before its turn, so b2 is missing, and
    // event 3 reaches a alone.
    EXPECT_EQ(seen, (std::vector<QString> { "a1", "b1", "a2", "a3" }));
    seen.clear();
    // By now `late` counts as a subscriber and is still active, so the callback does not subscribe
    // it again; b stays cancelled.
    bus.deliverNow(events, 1);
    EXPECT_EQ(seen, (std::vector<QString> { "a1", "late1" }));
}
