/*
 * Stores controllers by type in one map of guarded pointers and ends them in a fixed order.
 * Removal, single or through clear(), goes through removeType. Views tie in through two child
 * objects: a watcher that turns the first Show event into onReady(), and a named handle that
 * releaseRegistrations() looks up to end a registration early.
 */
#include "kit/registry.h"

#include <QEvent>
#include <QTimer>

namespace kit {

Registry &Registry::instance()
{
    static Registry registry;
    return registry;
}

bool Registry::removeType(std::type_index type)
{
    auto it = m_entries.find(type);
    if (it == m_entries.end())
        return false;
    QPointer<Logic> logic = it->second;
    // The entry goes before onClose() runs, so find() called from inside onClose() no longer
    // returns this controller.
    m_entries.erase(it);
    if (logic.isNull())
        return false;
    logic->onClose();
    logic->cancelSubscriptions();
    logic->deleteLater();
    return true;
}

void Registry::clear()
{
    // Keys are copied first because removeType erases from m_entries, which would invalidate the
    // iterator of a loop over it.
    std::vector<std::type_index> types;
    for (const auto &entry : m_entries)
        types.push_back(entry.first);
    for (const auto &type : types)
        removeType(type);
}

int Registry::size() const
{
    // An entry whose controller was deleted elsewhere stays in the map with a null pointer and is
    // not counted.
    int n = 0;
    for (const auto &entry : m_entries)
        n += entry.second.isNull() ? 0 : 1;
    return n;
}

namespace {
class ShowWatcher : public QObject
{
public:
    ShowWatcher(QWidget *view, Logic *logic)
        : QObject(view)
        , m_logic(logic)
    {
        view->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            // After the first paint has been scheduled.
            QTimer::singleShot(0, m_logic.data(), [logic = m_logic] {
                if (logic)
                    logic->onReady();
            });
            deleteLater();
        }
        return false;
    }

private:
    QPointer<Logic> m_logic;
};
} // namespace

void callWhenFirstShown(QWidget *view, Logic *logic) { new ShowWatcher(view, logic); }

void releaseRegistrations(QWidget *view)
{
    if (!view)
        return;
    const QList<QObject *> children = view->findChildren<QObject *>(
        QStringLiteral("kit_registration"), Qt::FindChildrenRecursively);
    for (QObject *child : children) {
        // dynamic_cast, since RegistrationHandle has no Q_OBJECT for qobject_cast to work with.
        if (auto *handle = dynamic_cast<detail::RegistrationHandle *>(child))
            handle->release();
    }
}

namespace detail {

RegistrationHandle::RegistrationHandle(QWidget *view, std::function<void()> release)
    : QObject(view)
    , m_release(std::move(release))
{
    setObjectName(QStringLiteral("kit_registration"));
}

void RegistrationHandle::release()
{
    // Once only: a later release or the view's destruction finds nothing left to do.
    std::function<void()> release = std::move(m_release);
    m_release = nullptr;
    if (release)
        release();
}

} // namespace detail

} // namespace kit
