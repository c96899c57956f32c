#pragma once
// Typed publish/subscribe bus. Delivery is deferred to a later step of the event loop,
// in firing order; an event fired while nobody listens is lost.

#include <QObject>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kit {

namespace detail {
struct Slot
{
    bool active = true;
    std::function<void(const void *)> handler;
};
} // namespace detail

// Move-only handle of one subscription; cancels it when destroyed.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::Slot> slot) : m_slot(std::move(slot)) { }
    Subscription(Subscription &&other) noexcept = default;
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_slot = std::move(other.m_slot);
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (m_slot) {
            m_slot->active = false;
            m_slot.reset();
        }
    }
    bool isActive() const { return m_slot && m_slot->active; }

private:
    std::shared_ptr<detail::Slot> m_slot;
};

class EventBus : public QObject
{
    Q_OBJECT
public:
    explicit EventBus(QObject *parent = nullptr) : QObject(parent) { }

    // Subscribes to events of exactly class E. Handlers of one class run in subscription order.
    template<class E, class F>
    [[nodiscard]] Subscription on(F &&handler)
    {
        auto slot = std::make_shared<detail::Slot>();
        slot->handler = [h = std::function<void(const E &)>(std::forward<F>(handler))](
                                const void *event) { h(*static_cast<const E *>(event)); };
        m_slots[std::type_index(typeid(E))].push_back(slot);
        return Subscription(slot);
    }

    // Hands the event to every current subscriber of its class, later on the event loop.
    template<class E>
    void fire(E event)
    {
        fireErased(std::type_index(typeid(E)), std::make_shared<const E>(std::move(event)));
    }

    // Fires several events of class E as if fired one after another now. They reach each
    // subscriber in order, in one later step of the event loop (a burst wakes the loop once).
    template<class E>
    void fireAll(std::vector<E> events)
    {
        if (events.empty())
            return;
        auto snapshot = liveSlots(std::type_index(typeid(E)));
        if (snapshot.empty())
            return;
        postBatch([snapshot = std::move(snapshot),
                   batch = std::make_shared<const std::vector<E>>(std::move(events))] {
            for (const E &event : *batch) {
                for (const auto &slot : snapshot) {
                    if (slot->active)
                        slot->handler(&event);
                }
            }
        });
    }

    // Hands the events to the current subscribers of class E now, in order, each event to
    // every subscriber before the next event. For a source that defers on its own and
    // collects what arrived within one step of the event loop: it keeps its storage, and a
    // subscription made while the events are handed out sees none of them.
    template<class E>
    void deliverNow(const E *events, std::size_t count)
    {
        if (count == 0)
            return;
        auto snapshot = liveSlots(std::type_index(typeid(E)));
        for (std::size_t i = 0; i < count; ++i) {
            for (const auto &slot : snapshot) {
                if (slot->active)
                    slot->handler(&events[i]);
            }
        }
    }

    // Number of live subscriptions to E (diagnostics and tests).
    template<class E>
    int subscriberCount()
    {
        return liveCount(std::type_index(typeid(E)));
    }

private:
    void fireErased(std::type_index type, std::shared_ptr<const void> event);
    int liveCount(std::type_index type);
    std::vector<std::shared_ptr<detail::Slot>> liveSlots(std::type_index type);
    void postBatch(std::function<void()> deliver);

    std::unordered_map<std::type_index, std::vector<std::shared_ptr<detail::Slot>>> m_slots;
};

} // namespace kit
