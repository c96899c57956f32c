#include "test_support.h"

#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QThread>
#include <QWidget>

#include "kit/clock.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace testsupport {

void useTestStores() { SharedPrefs::useMemoryStore(); }

namespace {

// A sanitizer build runs the terminal and the peer several times slower (ThreadSanitizer most),
// and a loaded machine slower again: a wait gives it that much longer before it gives up. A
// passing wait ends as soon as its condition holds, so only a failure takes the longer time.
// GCC names the sanitizer by a macro, clang by a feature test.
#if defined(__has_feature)
#define QUORVEX_HAS_FEATURE(x) __has_feature(x)
#else
#define QUORVEX_HAS_FEATURE(x) 0
#endif
#if defined(__SANITIZE_THREAD__) || QUORVEX_HAS_FEATURE(thread_sanitizer)
constexpr int kSlowdown = 6;
#elif defined(__SANITIZE_ADDRESS__) || QUORVEX_HAS_FEATURE(address_sanitizer)
constexpr int kSlowdown = 3;
#else
constexpr int kSlowdown = 1;
#endif

} // namespace

int scaledMs(int ms) { return ms * kSlowdown; }

bool sanitizerBuild() { return kSlowdown > 1; }

namespace {

// Runs the event loop until `done` holds or `timeoutMs` passes.
bool runEvents(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::usleep(200);
    }
    return true;
}

} // namespace

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    return runEvents(done, timeoutMs * kSlowdown);
}

bool settleLayout(QWidget *root)
{
    using Look = QList<std::pair<QRect, bool>>;
    const auto look = [root] {
        Look out { { root->geometry(), root->isVisible() } };
        for (const QWidget *w : root->findChildren<QWidget *>())
            out.append({ w->geometry(), w->isVisible() });
        return out;
    };
    Look before = look();
    return waitUntil([&] {
        // A deferred show is a queued call: the turn runs it, and the layout requests it and
        // the turn's other events posted are sent at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        Look now = look();
        const bool still = now == before;
        before = std::move(now);
        return still;
    });
}

void pause(int ms)
{
    runEvents([] { return false; }, ms);
}

void drainEvents(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

double differingShare(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 off = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (qAbs(qRed(p[col]) - qRed(q[col])) > 24 || qAbs(qGreen(p[col]) - qGreen(q[col])) > 24
                || qAbs(qBlue(p[col]) - qBlue(q[col])) > 24)
                ++off;
        }
    }
    return double(off) / (qint64(x.width()) * x.height());
}

qint64 memoryFigure(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(int(qstrlen(name)) + 1).trimmed().split(' ').value(0).toLongLong()
                * 1024;
    }
    return -1;
}

bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

void runClockFrom(const QDateTime &start)
{
    auto since = std::make_shared<QElapsedTimer>();
    since->start();
    kit::Clock::setSource([start, since] { return start.addMSecs(since->elapsed()); });
}

} // namespace testsupport
