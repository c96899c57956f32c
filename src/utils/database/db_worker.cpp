#include "utils/database/db_worker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <future>

namespace {
const QString kConnection = QStringLiteral("quorvex_db");
QMutex g_settingsLock; // path and opener are set on the event loop, read on the worker
} // namespace

DBWorker &DBWorker::instance()
{
    static DBWorker *worker = [] {
        auto *w = new DBWorker();
        qAddPostRoutine([] { DBWorker::instance().shutdown(); });
        return w;
    }();
    return *worker;
}

DBWorker::DBWorker()
{
    m_thread.setObjectName(QStringLiteral("database"));
    m_context = new QObject();
    m_context->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
}

DBWorker::~DBWorker() { shutdown(); }

void DBWorker::post(std::function<void()> task) { queue(m_context, std::move(task)); }

void DBWorker::queue(QObject *context, std::function<void()> task)
{
    // Qt frees a queued call's functor on the thread that drops the last reference to it: the
    // posting one, when the receiving thread has already run the task by the time invokeMethod
    // returns. That count lives inside Qt, where ThreadSanitizer does not see it order the
    // freeing after the run (a job's captures, a finished promise's result). The task is held
    // by a shared pointer whose count it does see: the running thread's own reference, dropped
    // after the run, comes before the last one wherever that is dropped.
    // The holder itself is made here and first used where the call runs: a hand-off too.
    auto held = std::make_shared<std::function<void()>>(std::move(task));
    handOff(held.get());
    QMetaObject::invokeMethod(
        context,
        [held] {
            takeOver(held.get());
            const std::shared_ptr<std::function<void()>> running = held;
            (*running)();
        },
        Qt::QueuedConnection);
}

QObject *DBWorker::homeContext()
{
    QObject *app = QCoreApplication::instance();
    return app && app->thread() == QThread::currentThread() ? app : nullptr;
}

void DBWorker::setOpener(QString path, Opener opener)
{
    QMutexLocker lock(&g_settingsLock);
    m_path = std::move(path);
    m_opener = std::move(opener);
}

QSqlDatabase DBWorker::connection()
{
    if (QSqlDatabase::contains(kConnection)) {
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        if (db.isOpen())
            return db;
    }
    QString path;
    Opener opener;
    {
        QMutexLocker lock(&g_settingsLock);
        path = m_path;
        opener = m_opener;
    }
    QSqlDatabase db = QSqlDatabase::contains(kConnection)
        ? QSqlDatabase::database(kConnection, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    QDir().mkpath(QFileInfo(path).absolutePath());
    db.setDatabaseName(path);
    if (!db.open()) {
        qWarning().noquote() << "database: cannot open" << path << db.lastError().text();
        return db;
    }
    if (opener && !opener(db))
        qWarning().noquote() << "database: preparing the tables failed";
    return db;
}

void DBWorker::close()
{
    if (!m_thread.isRunning())
        return;
    // Waits on a standard future rather than a blocking queued call: the sanitizers see its
    // lock, not the one inside Qt that orders a blocking call's arguments on this stack.
    auto closed = std::make_shared<std::promise<void>>();
    std::future<void> done = closed->get_future();
    post([closed] {
        if (QSqlDatabase::contains(kConnection)) {
            {
                QSqlDatabase db = QSqlDatabase::database(kConnection, false);
                db.close();
            }
            QSqlDatabase::removeDatabase(kConnection);
        }
        closed->set_value();
    });
    done.wait();
}

void DBWorker::shutdown()
{
    if (!m_thread.isRunning())
        return;
    close();
    m_thread.quit();
    m_thread.wait();
}
