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

// Through the worker thread's event queue, as every hand-back to the GUI thread: the task's
// captures handed over and its end ordered after its run where ThreadSanitizer sees it.
void DBWorker::post(std::function<void()> task) { kit::queueCall(m_context, std::move(task)); }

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
