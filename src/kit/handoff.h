#pragma once
// Work handed from one thread to another through Qt (a queued call, a job on Qt's thread pool),
// told to ThreadSanitizer. The sanitizer does not see the locks inside Qt that order such a
// hand-off (Qt is not built with it), so the values a task carries (made on one thread, read on
// the other) would look raced. Under the sanitizer each end is told to it; in any other build
// these are plain calls.

#include <QObject>
#include <functional>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUORVEX_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define QUORVEX_TSAN 1
#endif
#ifdef QUORVEX_TSAN
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#endif

namespace kit {

// The giving end of a hand-off: what this thread wrote before it comes before what the thread
// that takes `token` over reads after takeOver(token).
inline void handOff([[maybe_unused]] void *token)
{
#ifdef QUORVEX_TSAN
    __tsan_release(token);
#endif
}

// The taking end of a hand-off of `token`.
inline void takeOver([[maybe_unused]] void *token)
{
#ifdef QUORVEX_TSAN
    __tsan_acquire(token);
#endif
}

// Runs `task` on the thread of `context` through its event queue (a queued call), from any
// thread. The task's captures are handed over to that thread, and the task ends (its captures
// are freed) after its run in an order the sanitizer sees (see the definition). Nothing runs
// when `context` is deleted first.
void queueCall(QObject *context, std::function<void()> task);

// Runs `job` on Qt's global thread pool, its captures handed over to the pool's thread.
void startOnPool(std::function<void()> job);

} // namespace kit
