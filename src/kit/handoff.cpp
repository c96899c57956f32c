#include "kit/handoff.h"

#include <QThreadPool>
#include <memory>

#ifdef QUORVEX_TSAN
extern "C" void AnnotateIgnoreReadsBegin(const char *file, int line);
extern "C" void AnnotateIgnoreReadsEnd(const char *file, int line);
extern "C" void AnnotateIgnoreWritesBegin(const char *file, int line);
extern "C" void AnnotateIgnoreWritesEnd(const char *file, int line);
#endif

namespace {

// While it lives, ThreadSanitizer neither records nor checks this thread's reads and writes
// (its locks and atomics still order what follows).
class UnseenBySanitizer
{
public:
    UnseenBySanitizer()
    {
#ifdef QUORVEX_TSAN
        AnnotateIgnoreReadsBegin(__FILE__, __LINE__);
        AnnotateIgnoreWritesBegin(__FILE__, __LINE__);
#endif
    }
    ~UnseenBySanitizer()
    {
#ifdef QUORVEX_TSAN
        AnnotateIgnoreWritesEnd(__FILE__, __LINE__);
        AnnotateIgnoreReadsEnd(__FILE__, __LINE__);
#endif
    }
    UnseenBySanitizer(const UnseenBySanitizer &) = delete;
    UnseenBySanitizer &operator=(const UnseenBySanitizer &) = delete;
};

} // namespace

namespace kit {

void queueCall(QObject *context, std::function<void()> task)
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

void startOnPool(std::function<void()> job)
{
#ifdef QUORVEX_TSAN
    // The lock inside Qt that orders a pool job after its start is not seen either.
    static char started;
    std::function<void()> pooled = [job = std::move(job)] {
        takeOver(&started);
        job();
    };
    handOff(&started);
    QThreadPool::globalInstance()->start(std::move(pooled));
#else
    QThreadPool::globalInstance()->start(std::move(job));
#endif
}

} // namespace kit
