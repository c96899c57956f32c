#pragma once
// Named routes over a stack of pages inside the one top-level window.
// The first route pushed stays at the bottom for the life of the process.

#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QStringList>
#include <functional>

#include "kit/ordered_map.h"

namespace kit {

class Router : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<QWidget *()>;

    explicit Router(QStackedWidget *host, QObject *parent = nullptr);
    ~Router() override;

    // The router of the running window, or null.
    static Router *instance();

    void setRoutes(const OrderedMap<QString, Factory> &routes);
    bool hasRoute(const QString &name) const;

    // Builds the page of `name` and shows it on top. Returns null for an unknown route.
    QWidget *push(const QString &name);
    // Removes the current page (never the bottom one) and pushes `name`.
    QWidget *replace(const QString &name);
    // Removes the current page unless it is the bottom one.
    bool pop();

    QString current() const;
    QStringList stack() const;
    QWidget *currentPage() const;

signals:
    void routeChanged(const QString &name);

private:
    struct Entry
    {
        QString name;
        QPointer<QWidget> page;
    };
    QPointer<QStackedWidget> m_host;
    OrderedMap<QString, Factory> m_routes;
    QList<Entry> m_stack;
};

} // namespace kit
