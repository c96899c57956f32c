/*
 * Keeps a stack of named pages in step with a QStackedWidget. push() looks up a factory given to
 * setRoutes(), builds the page, records and shows it, then emits routeChanged; replace() drops the
 * top entry and ends in push(). Neither replace() nor pop() takes the last remaining entry.
 */
#include "kit/router.h"

#include "kit/registry.h"

namespace kit {

static Router *s_router = nullptr;

Router::Router(QStackedWidget *host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
    s_router = this;
}

Router::~Router()
{
    if (s_router == this)
        s_router = nullptr;
}

Router *Router::instance() { return s_router; }

void Router::setRoutes(const OrderedMap<QString, Factory> &routes) { m_routes = routes; }

bool Router::hasRoute(const QString &name) const { return m_routes.contains(name); }

QWidget *Router::push(const QString &name)
{
    const Factory *factory = m_routes.find(name);
    if (!factory || !m_host)
        return nullptr;
    QWidget *page = (*factory)();
    m_stack.append({ name, page });
    m_host->addWidget(page);
    m_host->setCurrentWidget(page);
    emit routeChanged(name);
    return page;
}

QWidget *Router::replace(const QString &name)
{
    // Checked before anything is removed, so an unknown name leaves the stack as it was.
    if (!m_routes.contains(name))
        return nullptr;
    // A lone page stays and the new one goes on top: replacing with b turns [a] into [a, b], and
    // [a, c] into [a, b] too.
    if (m_stack.size() > 1) {
        Entry top = m_stack.takeLast();
        if (top.page) {
            m_host->removeWidget(top.page);
            top.page->hide();
            top.page->deleteLater();
            // A fresh copy of the same screen must not adopt the leaving copy's controllers.
            if (top.name == name)
                releaseRegistrations(top.page);
        }
    }
    return push(name);
}

bool Router::pop()
{
    if (m_stack.size() <= 1)
        return false;
    Entry top = m_stack.takeLast();
    if (top.page) {
        // removeWidget() does not delete the page; deleteLater() waits for the event loop, so a
        // slot of the page that called pop() can still return.
        m_host->removeWidget(top.page);
        top.page->deleteLater();
    }
    if (QWidget *page = currentPage())
        m_host->setCurrentWidget(page);
    emit routeChanged(current());
    return true;
}

QString Router::current() const { return m_stack.isEmpty() ? QString() : m_stack.last().name; }

QStringList Router::stack() const
{
    QStringList names;
    for (const Entry &e : m_stack)
        names.append(e.name);
    return names;
}

QWidget *Router::currentPage() const
{
    return m_stack.isEmpty() ? nullptr : m_stack.last().page.data();
}

} // namespace kit
