#pragma once
// A map that iterates in insertion order, with O(1) lookup.

#include <QHash>
#include <QList>
#include <utility>

namespace kit {

template<class K, class V>
class OrderedMap
{
public:
    // Sets the value; a new key goes to the end, an existing key keeps its place.
    void insert(const K &key, V value)
    {
        auto it = m_index.find(key);
        if (it != m_index.end()) {
            m_items[*it].second = std::move(value);
            return;
        }
        m_index.insert(key, m_items.size());
        m_items.append({ key, std::move(value) });
    }

    // Inserts only when the key is absent: the first value for a key wins. True when inserted.
    // The key is hashed once.
    bool insertIfAbsent(const K &key, V value)
    {
        const qsizetype before = m_index.size();
        qsizetype &slot = m_index[key];
        if (m_index.size() == before)
            return false;
        slot = m_items.size();
        m_items.append({ key, std::move(value) });
        return true;
    }

    // Makes room for `count` entries in all, so that filing a list of known length does not
    // grow the map step by step.
    void reserve(qsizetype count)
    {
        m_items.reserve(count);
        m_index.reserve(count);
    }

    bool remove(const K &key)
    {
        auto it = m_index.find(key);
        if (it == m_index.end())
            return false;
        const qsizetype pos = *it;
        m_index.erase(it);
        m_items.removeAt(pos);
        for (qsizetype i = pos; i < m_items.size(); ++i)
            m_index[m_items[i].first] = i;
        return true;
    }

    bool contains(const K &key) const { return m_index.contains(key); }
    // Position of `key` in the order, or -1; from the hash, not a search of the order.
    qsizetype indexOf(const K &key) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? -1 : *it;
    }
    V value(const K &key, const V &fallback = V()) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? fallback : m_items[*it].second;
    }
    V *find(const K &key)
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[*it].second;
    }
    const V *find(const K &key) const
    {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_items[*it].second;
    }
    qsizetype size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.isEmpty(); }
    void clear()
    {
        m_items.clear();
        m_index.clear();
    }

    QList<K> keys() const
    {
        QList<K> out;
        out.reserve(m_items.size());
        for (const auto &item : m_items)
            out.append(item.first);
        return out;
    }
    QList<V> values() const
    {
        QList<V> out;
        out.reserve(m_items.size());
        for (const auto &item : m_items)
            out.append(item.second);
        return out;
    }
    const std::pair<K, V> &at(qsizetype i) const { return m_items[i]; }

    auto begin() const { return m_items.cbegin(); }
    auto end() const { return m_items.cend(); }

private:
    QList<std::pair<K, V>> m_items;
    QHash<K, qsizetype> m_index;
};

} // namespace kit
