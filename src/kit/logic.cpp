/*
 * Collects redraw requests and hands them to bound callbacks in one queued pass. update() only
 * records ids and queues flushUpdates(), which takes the recorded set, drops bindings whose
 * context is gone, then runs plain bindings before indexed ones.
 */
#include "kit/logic.h"

#include <QMetaObject>

namespace kit {

Logic::Logic(QObject *parent) : QObject(parent) { }

Logic::~Logic() = default;

void Logic::update(const QStringList &ids)
{
    // Ids recorded earlier in the turn stay recorded, because indexed bindings still need their
    // numbers when everything is redrawn.
    if (ids.isEmpty())
        m_pendingAll = true;
    else
        for (const QString &id : ids)
            m_pendingIds.insert(id);
    if (m_scheduled)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, [this] { flushUpdates(); }, Qt::QueuedConnection);
}

void Logic::bind(const QString &id, QObject *context, std::function<void()> redraw)
{
    m_bindings.push_back({ id, context, std::move(redraw) });
}

void Logic::bindIndexed(const QString &prefix, QObject *context,
                        std::function<void(const QSet<qint64> &)> redraw)
{
    m_indexedBindings.push_back({ prefix, context, std::move(redraw) });
}

void Logic::flushUpdates()
{
    // The pending state is cleared before any redraw runs, so an update() made inside a redraw
    // queues a new pass instead of being lost. After a direct call, the pass still queued finds
    // nothing pending and returns.
    m_scheduled = false;
    const bool all = m_pendingAll;
    const QSet<QString> ids = std::exchange(m_pendingIds, {});
    m_pendingAll = false;
    if (!all && ids.isEmpty())
        return;
    std::erase_if(m_bindings, [](const Binding &b) { return b.context.isNull(); });
    // A redraw may bind further parts; iterate over a snapshot.
    const auto bindings = m_bindings;
    for (const Binding &b : bindings) {
        // An earlier redraw in this loop may have deleted this context.
        if (b.context.isNull())
            continue;
        if (all || (!b.id.isEmpty() && ids.contains(b.id)))
            b.redraw();
    }
    if (ids.isEmpty())
        return;
    std::erase_if(m_indexedBindings,
                  [](const IndexedBinding &b) { return b.context.isNull(); });
    const auto indexed = m_indexedBindings;
    for (const IndexedBinding &b : indexed) {
        QSet<qint64> numbers;
        for (const QString &id : ids) {
            // With prefix "market_item_", the id "market_item_12" yields 12, while the bare prefix
            // or a non-numeric rest is skipped.
            if (!id.startsWith(b.prefix) || id.size() == b.prefix.size())
                continue;
            bool ok = false;
            const qint64 n = QStringView(id).mid(b.prefix.size()).toLongLong(&ok);
            if (ok)
                numbers.insert(n);
        }
        if (!numbers.isEmpty() && !b.context.isNull())
            b.redraw(numbers);
    }
}

void Logic::keep(Subscription subscription)
{
    m_subscriptions.push_back(std::move(subscription));
}

void Logic::cancelSubscriptions()
{
    m_subscriptions.clear();
}

} // namespace kit
