#pragma once
// Process-wide registry of live controllers, keyed by their type.

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "kit/logic.h"

namespace kit {

class Registry
{
public:
    static Registry &instance();

    // Registers `logic` under T unless a T is already registered; returns the registered T.
    // A newly registered controller gets onInit() at once; a refused one is deleted.
    template<class T>
    T *put(std::unique_ptr<T> logic)
    {
        if (T *existing = find<T>())
            return existing;
        T *raw = logic.release();
        m_entries[std::type_index(typeid(T))] = raw;
        raw->onInit();
        return raw;
    }
    template<class T>
    T *put()
    {
        if (T *existing = find<T>())
            return existing;
        return put<T>(std::make_unique<T>());
    }

    // The registered T, or null.
    template<class T>
    T *find() const
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end() || it->second.isNull())
            return nullptr;
        return static_cast<T *>(it->second.data());
    }

    // Runs T's onClose(), unregisters it and deletes it later. False when none was registered.
    template<class T>
    bool remove()
    {
        return removeType(std::type_index(typeid(T)));
    }

    // Removes every controller (end of the process, tests).
    void clear();
    int size() const;

private:
    bool removeType(std::type_index type);
    std::unordered_map<std::type_index, QPointer<Logic>> m_entries;
};

// Calls `onReady` once, after `view` was first shown.
void callWhenFirstShown(QWidget *view, Logic *logic);

// A view's handle on its controller: registers it on construction and removes it when the view
// (page or dialog, closed any way) is destroyed. When a T was already registered by someone
// else, the handle uses that one and leaves its removal to its owner.
template<class T>
class Registered
{
public:
    explicit Registered(QWidget *view, std::unique_ptr<T> logic = std::make_unique<T>())
    {
        T *created = logic.get();
        m_logic = Registry::instance().put<T>(std::move(logic));
        m_owner = (m_logic == created);
        if (view && m_owner)
            callWhenFirstShown(view, m_logic);
    }
    ~Registered()
    {
        if (m_owner && Registry::instance().find<T>() == m_logic)
            Registry::instance().remove<T>();
    }
    Registered(const Registered &) = delete;
    Registered &operator=(const Registered &) = delete;

    T *get() const { return m_logic; }
    T *operator->() const { return m_logic; }
    bool owns() const { return m_owner; }

private:
    T *m_logic = nullptr;
    bool m_owner = false;
};

} // namespace kit
