/*
 * Does the part of the bus that needs no event class: it finds subscribers by type index, drops
 * cancelled ones as a list is read, and queues deliveries on the bus's own thread.
 */
#include "kit/event_bus.h"

#include <QMetaObject>

namespace kit {

void EventBus::fireErased(std::type_index type, std::shared_ptr<const void> event)
{
    auto it = m_slots.find(type);
    if (it == m_slots.end())
        return;
    auto &subscribers = it->second;
    std::erase_if(subscribers, [](const auto &s) { return !s->active; });
    if (subscribers.empty())
        return;
    // Snapshot: a subscription made after the fire does not see the event.
    QMetaObject::invokeMethod(
            this,
            [snapshot = subscribers, event = std::move(event)] {
                for (const auto &slot : snapshot) {
                    // Checked again at delivery, because a subscription may be cancelled after the
                    // fire, even by a handler earlier in this loop.
                    if (slot->active)
                        slot->handler(event.get());
                }
            },
            Qt::QueuedConnection);
}

std::vector<std::shared_ptr<detail::Slot>> EventBus::liveSlots(std::type_index type)
{
    auto it = m_slots.find(type);
    if (it == m_slots.end())
        return {};
    std::erase_if(it->second, [](const auto &s) { return !s->active; });
    // Returned as a copy, so a handler that subscribes during delivery can grow the stored list
    // without disturbing the caller's loop.
    return it->second;
}

void EventBus::postBatch(std::function<void()> deliver)
{
    QMetaObject::invokeMethod(this, std::move(deliver), Qt::QueuedConnection);
}

int EventBus::liveCount(std::type_index type)
{
    auto it = m_slots.find(type);
    if (it == m_slots.end())
        return 0;
    std::erase_if(it->second, [](const auto &s) { return !s->active; });
    return int(it->second.size());
}

} // namespace kit
