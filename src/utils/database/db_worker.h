#pragma once
// The one background worker of the local database: runs jobs strictly in the order they are
// posted, on its own thread, against the one shared SQLite connection, and hands each result
// back through a QFuture (continue it with DBManager::onGui to get it on the GUI thread).

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QSqlDatabase>
#include <QThread>
#include <functional>
#include <memory>
#include <type_traits>

#include "kit/handoff.h"

// ThreadSanitizer does not see the locks inside Qt that order a queued call, so a job's values
// (made on the GUI thread, read on the worker) and its result (made on the worker, read on the
// GUI thread) would look raced. Under the sanitizer each hand-off is told to it (kit/handoff.h).

class DBWorker
{
public:
    // Opens (or upgrades) the file at `path` when the connection is not open yet.
    using Opener = std::function<bool(QSqlDatabase &db)>;

    static DBWorker &instance();

    // Runs `job` (called with the connection, giving a T) on the worker after every job posted
    // before it. The connection is opened with `opener` on the first job.
    //
    // The future is finished on the application's thread when it is asked for there (as the
    // terminal always does), not on the worker. Qt 6.4 runs a continuation twice when then()
    // attaches it on one thread while another thread is between marking the future finished
    // and running its continuation: then() sees the future finished and runs it at once, then
    // stores it, and the finishing thread runs the stored one again, whose promise has been
    // moved away by the first run (a null future interface in the queued continuation).
    // Finishing on the thread that attaches the continuations leaves no such moment.
    template <class T, class Job> QFuture<T> run(Job job)
    {
        static_assert(std::is_invocable_r_v<T, Job &, QSqlDatabase &>);
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        QPointer<QObject> home = homeContext();
        kit::handOff(promise.get());
        post([this, promise, home, job = std::move(job)]() mutable {
            kit::takeOver(promise.get());
            QSqlDatabase db = connection();
            void *token = promise.get();
            // The promise moves on with its result: the thread that finishes it also drops it.
            auto finish = [promise = std::move(promise), result = T(job(db))] {
                kit::takeOver(promise.get());
                promise->addResult(result);
                promise->finish();
            };
            kit::handOff(token);
            if (home)
                kit::queueCall(home.data(), std::move(finish));
            else
                finish();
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
    // The application object when called on its thread, else none (the job's own thread then
    // finishes its future).
    static QObject *homeContext();
    QSqlDatabase connection();

    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread
    QString m_path;
    Opener m_opener;
};
