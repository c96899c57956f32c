/*
 * Keeps one single-shot timer and the latest callback per key, and drops both when the timer fires
 * or the key is cancelled.
 */
#include "kit/debounce.h"

namespace kit {

void Debounce::call(const QString &key, int ms, std::function<void()> fn)
{
    Entry &entry = m_entries[key];
    if (!entry.timer) {
        entry.timer = new QTimer(this);
        entry.timer->setSingleShot(true);
        connect(entry.timer, &QTimer::timeout, this, [this, key] {
            auto it = m_entries.find(key);
            if (it == m_entries.end())
                return;
            // The entry is erased before the callback runs, so the callback may call() the same
            // key again and gets a fresh timer. This runs inside the timer's own signal, hence
            // deleteLater.
            auto fn = std::move(it->fn);
            it->timer->deleteLater();
            m_entries.erase(it);
            if (fn)
                fn();
        });
    }
    entry.fn = std::move(fn);
    // Starting a running timer restarts it: calls at 0 and 200 ms with a wait of 300 run once, at
    // 500.
    entry.timer->start(ms);
}

void Debounce::cancel(const QString &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    it->timer->stop();
    it->timer->deleteLater();
    m_entries.erase(it);
}

void Debounce::cancelAll()
{
    const auto keys = m_entries.keys();
    for (const auto &key : keys)
        cancel(key);
}

bool Debounce::isPending(const QString &key) const
{
    return m_entries.contains(key);
}

Debounce &Debounce::shared()
{
    static Debounce *instance = new Debounce;
    return *instance;
}

} // namespace kit
