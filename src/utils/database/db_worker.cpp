#include "utils/database/db_worker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSqlError>
#include <future>

#ifdef QUORVEX_DB_TSAN
extern "C" void AnnotateIgnoreReadsBegin(const char *file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char *file, int line);
extern "C" void AnnotateIgnoreWritesBegin(const char *file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char *file, int line);
#endif

namespace {
const QString kConnection = QStringLiteral("quorvex_db");
QMutex g_settingsLock; // path and opener are set on the event loop, read on the worker

// While it lives, ThreadSanitizer neither records nor checks this thread's reads and writes
// (its locks and atomics still order what follows).
class UnseenBySanitizer
{
public:
    UnseenBySanitizer()
    {
#ifdef QUORVEX_DB_TSAN
        AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
        AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
    }
    ~UnseenBySanitizer()
    {
#ifdef QUORVEX_DB_TSAN
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
        AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
#endif
    }
    UnseenBySanitizer(const UnseenBySanitizer &) = delete;
    UnseenBySanitizer &operator=(const UnseenBySanitizer &) = delete;
};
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
    // Qt puts the call into the receiving thread's posted-event list, growing and moving the
    // list, and wakes that thread's dispatcher, all under the list's lock inside Qt; the
    // receiving thread posts to and takes from its own list under the same lock. The sanitizer
    // sees Qt's copying on both threads but not the lock, so the posting is hidden from it: the
    // only value of the terminal's it touches is the call's functor, told above as a hand-off.
    const UnseenBySanitizer posting;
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
