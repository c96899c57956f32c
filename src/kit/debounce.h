#pragma once
// Keyed debounce: a call replaces the pending call of the same key and restarts its wait.

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace kit {

class Debounce : public QObject
{
    Q_OBJECT
public:
    explicit Debounce(QObject *parent = nullptr) : QObject(parent) { }

    // Runs `fn` once `ms` milliseconds have passed without another call for `key`.
    void call(const QString &key, int ms, std::function<void()> fn);
    void cancel(const QString &key);
    void cancelAll();
    bool isPending(const QString &key) const;

    // The process-wide instance.
    static Debounce &shared();

private:
    struct Entry
    {
        QTimer *timer = nullptr;
        std::function<void()> fn;
    };
    QHash<QString, Entry> m_entries;
};

} // namespace kit
