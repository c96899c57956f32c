#pragma once
// Process-wide registry of live controllers, keyed by their type.

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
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
    template <class T> T *put(std::unique_ptr<T> logic)
    {
        if (T *existing = find<T>())
            return existing;
        T *raw = logic.release();
        m_entries[std::type_index(typeid(T))] = raw;
        raw->onInit();
        return raw;
    }
    template <class T> T *put()
    {
        if (T *existing = find<T>())
            return existing;
        return put<T>(std::make_unique<T>());
    }

    // The registered T, or null.
    template <class T> T *find() const
    {
        auto it = m_entries.find(std::type_index(typeid(T)));
        if (it == m_entries.end() || it->second.isNull())
            return nullptr;
        return static_cast<T *>(it->second.data());
    }

    // Runs T's onClose(), unregisters it and deletes it later. False when none was registered.
    template <class T> bool remove() { return removeType(std::type_index(typeid(T))); }

    // Removes every controller (end of the process, tests).
    void clear();
    int size() const;

private:
    bool removeType(std::type_index type);
    std::unordered_map<std::type_index, QPointer<Logic>> m_entries;
};

// Calls `onReady` once, after `view` was first shown.
void callWhenFirstShown(QWidget *view, Logic *logic);

// Ends now the registrations that `view` and the widgets inside it own, as their destruction
// would. The router calls it when a screen is replaced by a new copy of itself, so that the new
// copy registers controllers of its own instead of adopting ones that are about to go.
void releaseRegistrations(QWidget *view);

namespace detail {
// Child of a view that owns a registration: how releaseRegistrations finds and ends it.
class RegistrationHandle : public QObject
{
public:
    RegistrationHandle(QWidget *view, std::function<void()> release);
    void release();

private:
    std::function<void()> m_release;
};
} // namespace detail

// A view's handle on its controller: registers it on construction and removes it when the view
// (page or dialog, closed any way) is destroyed. When a T was already registered by someone
// else, the handle uses that one and leaves its removal to its owner.
template <class T> class Registered
{
public:
    explicit Registered(QWidget *view, std::unique_ptr<T> logic = std::make_unique<T>())
    {
        T *created = logic.get();
        m_logic = Registry::instance().put<T>(std::move(logic));
        m_owner = (m_logic == created);
        if (view && m_owner) {
            callWhenFirstShown(view, m_logic);
            new detail::RegistrationHandle(view, [logic = m_logic] {
                if (Registry::instance().find<T>() == logic)
                    Registry::instance().remove<T>();
            });
        }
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
