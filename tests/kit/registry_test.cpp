/*
 * Checks how controllers are registered by type, shared, closed and deleted. A view's Registered
 * member puts its controller into the process-wide registry and, if it owns it, removes it when
 * the view dies. The hooks write to a global journal, so their order can be read after the
 * controller is gone. Removal calls onClose() at once but deletes through the event loop, which is
 * why tests drain the queue before expecting null.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QWidget>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "test_support.h"

namespace {

struct Journal
{
    QStringList calls;
};
Journal journal;

class AlphaLogic : public kit::Logic
{
public:
    explicit AlphaLogic(int tag = 0) : tag(tag) { }
    void onInit() override { journal.calls << QStringLiteral("init%1").arg(tag); }
    void onReady() override { journal.calls << QStringLiteral("ready%1").arg(tag); }
    void onClose() override { journal.calls << QStringLiteral("close%1").arg(tag); }
    int tag;
};

// Never registered, so that a lookup for it must fail even while another Logic subclass is
// present.
class BetaLogic : public kit::Logic
{
};

class AlphaView : public QWidget
{
public:
    // Offers a new controller on every construction; the tag shows later whose controller the
    // registry kept.
    explicit AlphaView(int tag = 0) : m_logic(this, std::make_unique<AlphaLogic>(tag)) { }
    kit::Registered<AlphaLogic> m_logic;
};

class RegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kit::Registry::instance().clear();
        testsupport::drainEvents();
        // Cleared last, because emptying the registry may itself write close entries left from an
        // earlier test.
        journal.calls.clear();
    }
    void TearDown() override
    {
        kit::Registry::instance().clear();
        testsupport::drainEvents();
    }
};

TEST_F(RegistryTest, PutKeepsExistingAndFindReturnsNullWhenAbsent)
{
    auto &registry = kit::Registry::instance();
    EXPECT_EQ(registry.find<AlphaLogic>(), nullptr);
    AlphaLogic *first = registry.put(std::make_unique<AlphaLogic>(1));
    AlphaLogic *second = registry.put(std::make_unique<AlphaLogic>(2));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->tag, 1);
    EXPECT_EQ(registry.find<AlphaLogic>(), first);
    EXPECT_EQ(registry.find<BetaLogic>(), nullptr) << "lookup is by exact type";
    EXPECT_EQ(journal.calls, QStringList{ "init1" }) << "a refused controller is never initialised";
}

TEST_F(RegistryTest, RemoveRunsCloseThenDeletesLater)
{
    auto &registry = kit::Registry::instance();
    QPointer<AlphaLogic> logic = registry.put(std::make_unique<AlphaLogic>(3));
    EXPECT_TRUE(registry.remove<AlphaLogic>());
    EXPECT_EQ(registry.find<AlphaLogic>(), nullptr);
    EXPECT_EQ(journal.calls, (QStringList{ "init3", "close3" }));
    EXPECT_FALSE(logic.isNull()) << "deleted later, not inside remove()";
    testsupport::drainEvents();
    EXPECT_TRUE(logic.isNull());
    EXPECT_FALSE(registry.remove<AlphaLogic>());
}

TEST_F(RegistryTest, ClosedControllerNoLongerReceivesEvents)
{
    kit::EventBus bus;
    struct Tick
    {
    };
    int ticks = 0;
    auto *logic = kit::Registry::instance().put(std::make_unique<AlphaLogic>());
    logic->listen<Tick>(bus, [&](const Tick &) { ++ticks; });
    // The count stays 0 only if fire() queues the delivery and the removal below drops what is
    // still queued.
    bus.fire(Tick{});
    kit::Registry::instance().remove<AlphaLogic>();
    testsupport::drainEvents();
    EXPECT_EQ(ticks, 0);
}

TEST_F(RegistryTest, ViewRegistersAndRemovesItsControllerAndCallsReadyAfterFirstShow)
{
    {
        AlphaView view(5);
        EXPECT_EQ(kit::Registry::instance().find<AlphaLogic>(), view.m_logic.get());
        testsupport::drainEvents();
        EXPECT_EQ(journal.calls, QStringList{ "init5" });
        view.show();
        // Two entries are init and ready. The hide and show that follow must not add another
        // ready.
        testsupport::waitUntil([] { return journal.calls.size() == 2; });
        view.hide();
        view.show();
        testsupport::drainEvents();
    }
    EXPECT_EQ(kit::Registry::instance().find<AlphaLogic>(), nullptr);
    EXPECT_EQ(journal.calls, (QStringList{ "init5", "ready5", "close5" }));
}

TEST_F(RegistryTest, SecondViewSharesButDoesNotRemoveAControllerItDidNotRegister)
{
    auto first = std::make_unique<AlphaView>(1);
    {
        // The registry already holds controller 1, so the one tagged 2 is refused and this view
        // only borrows the first. Its end at the brace below must leave the registry as it is.
        AlphaView second(2);
        EXPECT_EQ(second.m_logic.get(), first->m_logic.get());
        EXPECT_FALSE(second.m_logic.owns());
    }
    EXPECT_NE(kit::Registry::instance().find<AlphaLogic>(), nullptr);
    first.reset();
    EXPECT_EQ(kit::Registry::instance().find<AlphaLogic>(), nullptr);
}

TEST_F(RegistryTest, DialogClosedAnyWayRemovesItsController)
{
    QWidget window;
    window.resize(800, 600);
    kit::Overlay overlay(&window);
    window.show();

    // Closed by the overlay (close button, F6, logout...).
    overlay.showDialog(new AlphaView(1));
    EXPECT_NE(kit::Registry::instance().find<AlphaLogic>(), nullptr);
    overlay.closeTop();
    testsupport::drainEvents();
    EXPECT_EQ(kit::Registry::instance().find<AlphaLogic>(), nullptr);

    // Closed by a tap outside.
    auto *panel = new AlphaView(2);
    panel->setFixedSize(100, 80);
    overlay.showDialog(panel, { true });
    QWidget *mask = panel->parentWidget();
    // The 100 by 80 panel is centred in the window, so (5, 5) falls on the mask.
    QTest::mouseClick(mask, Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::drainEvents();
    EXPECT_EQ(overlay.dialogCount(), 0);
    EXPECT_EQ(kit::Registry::instance().find<AlphaLogic>(), nullptr);

    // Deleted by its own code.
    auto *self = new AlphaView(3);
    overlay.showDialog(self);
    delete self;
    // No events are drained between the delete and this check, so the overlay has to notice the
    // panel's destruction at once.
    EXPECT_EQ(overlay.dialogCount(), 0);
    EXPECT_EQ(kit::Registry::instance().find<AlphaLogic>(), nullptr);
}

} // namespace
