#pragma once
// The one background worker of the local database: runs jobs strictly in the order they are
// posted, on its own thread, against the one shared SQLite connection, and hands each result
// back through a QFuture (continue it with DBManager::onGui to get it on the GUI thread).

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QSqlDatabase>
#include <QThread>
#include <functional>
#include <memory>
#include <type_traits>

class DBWorker
{
public:
    // Opens (or upgrades) the file at `path` when the connection is not open yet.
    using Opener = std::function<bool(QSqlDatabase &db)>;

    static DBWorker &instance();

    // Runs `job` (called with the connection, giving a T) on the worker after every job posted
    // before it. The connection is opened with `opener` on the first job.
    template <class T, class Job> QFuture<T> run(Job job)
    {
        static_assert(std::is_invocable_r_v<T, Job &, QSqlDatabase &>);
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        post([this, promise, job = std::move(job)] {
            QSqlDatabase db = connection();
            promise->addResult(job(db));
            promise->finish();
        });
        return future;
    }

    // Where the connection opens and how a new or older file is prepared. Takes effect at the
    // next opening.
    void setOpener(QString path, Opener opener);
    // Closes the connection after the jobs already posted (tests; the end of the process).
    void close();
    // Stops the worker thread (end of the process).
    void shutdown();

private:
    DBWorker();
    ~DBWorker();
    void post(std::function<void()> task);
    QSqlDatabase connection();

    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread
    QString m_path;
    Opener m_opener;
};
