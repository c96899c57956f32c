#pragma once
// Base of every screen controller: life-cycle hooks and redraw by update id.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <vector>

#include "kit/event_bus.h"

namespace kit {

class Logic : public QObject
{
    Q_OBJECT
public:
    explicit Logic(QObject *parent = nullptr);
    ~Logic() override;

    // Runs once when the controller is registered.
    virtual void onInit() { }
    // Runs once, after the view that registered the controller was first shown.
    virtual void onReady() { }
    // Runs when the controller is removed from the registry, before it is deleted.
    virtual void onClose() { }

    // Asks for a redraw of the parts bound to `ids`; no ids redraws every part.
    // All updates asked for in one event-loop turn are folded into one redraw.
    void update(const QStringList &ids = {});

    // Binds a redraw function to an update id. An empty id is redrawn only by update()
    // without ids. The binding ends with `context`.
    void bind(const QString &id, QObject *context, std::function<void()> redraw);

    // Binds every id made of `prefix` and a decimal number ("market_item_12"): one redraw
    // receives the numbers of all such ids asked for in the turn. A redraw without ids does
    // not call it (bind an empty id for that). The binding ends with `context`.
    void bindIndexed(const QString &prefix, QObject *context,
                     std::function<void(const QSet<qint64> &)> redraw);

    // Runs every pending redraw now (tests and views that must draw synchronously).
    void flushUpdates();

    // Keeps a bus subscription alive until the controller closes.
    void keep(Subscription subscription);
    // Subscribes to E on `bus` for the life of the controller.
    template<class E, class F>
    void listen(EventBus &bus, F &&handler)
    {
        keep(bus.on<E>(std::forward<F>(handler)));
    }
    // Cancels every subscription kept by keep()/listen().
    void cancelSubscriptions();

private:
    struct Binding
    {
        QString id;
        QPointer<QObject> context;
        std::function<void()> redraw;
    };
    struct IndexedBinding
    {
        QString prefix;
        QPointer<QObject> context;
        std::function<void(const QSet<qint64> &)> redraw;
    };
    std::vector<Binding> m_bindings;
    std::vector<IndexedBinding> m_indexedBindings;
    QSet<QString> m_pendingIds;
    bool m_pendingAll = false;
    bool m_scheduled = false;
    std::vector<Subscription> m_subscriptions;
};

} // namespace kit
