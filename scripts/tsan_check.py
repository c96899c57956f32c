#!/usr/bin/env python3
"""Reads ThreadSanitizer reports and keeps every one that touches the terminal's own code.

A race (a data race, a use after free) is kept when either of its two accesses has a frame of
the terminal (its sources, its tests or the test peer) anywhere in its stack, and set aside only
when neither has: then the race lies wholly inside Qt or the C library. Qt from the distribution
is not built with the sanitizer, so its own loads and stores are not seen, only its calls into
the C library (memcpy, realloc, free); a value of the terminal (a QString member, say) changed on
one thread and read on another is therefore reported through Qt's allocator frames, with the
terminal's callers further down the stack. Run the tests with `fast_unwind_on_malloc=0` so that
the stacks of those calls are unwound through Qt to the terminal's callers.

A kept race is a fault unless it matches one of the benign races listed in BENIGN below, each
with the reason why it is not one.

Every other report (a lock-order inversion, a thread leak, a call that is not safe in a signal
handler, a mutex destroyed while locked or unlocked by a wrong thread, ...) is kept when a frame
of the terminal lies in any of its stacks: where the locks were taken, where the leaked thread
was started, where the handler made the call. No benign rule applies to them.

Everything kept is printed in full.

Usage: tsan_check.py LOG... (files written with TSAN_OPTIONS=log_path=...). Exit status 1 when
a report is kept.
"""

import os
import re
import sys
from collections import Counter

# --- reading a report ----------------------------------------------------------------------

# GCC prints "#3 function file:line"; clang adds the column and "(module+0x...)" and
# "(BuildId: ...)". Uninstrumented frames read "<null>" for the file.
FRAME = re.compile(r"^\s+#\d+ (.*)$")
MODULE_SUFFIX = re.compile(r"(?: \((?:BuildId: [0-9a-f]+|[^ ()]+\+0x[0-9a-f]+)\))+$")


def parse_frame(text):
    """(function, file) of a frame's text; the file is normalised ("../x/../y" resolved)."""
    text = MODULE_SUFFIX.sub("", text)
    function, _, path = text.rpartition(" ")
    if not function:
        return text, "<null>"
    if path != "<null>":
        path = os.path.normpath(path)
    return function, path


def stacks(report):
    """(title, frames) for each stack of a report; frames are (function, file)."""
    result = []
    title = None
    frames = []
    for line in report.splitlines():
        match = FRAME.match(line)
        if match:
            frames.append(parse_frame(match.group(1)))
            continue
        if title is not None and frames:
            result.append((title, frames))
        title = line.strip()
        frames = []
    if title is not None and frames:
        result.append((title, frames))
    return result


ACCESS_TITLE = re.compile(r"(Previous )?(atomic )?(read|write)", re.I)


def accesses(report):
    """The two access stacks: (title, frames) of the current and the previous access."""
    return [(t, f) for t, f in stacks(report) if ACCESS_TITLE.match(t)]


def location(report):
    """The stack that made the raced heap block, or None."""
    for title, frames in stacks(report):
        if title.startswith("Location is heap block"):
            return frames
    return None


# Code of the terminal: its sources, its tests and the test peer. The sanitizer's own runtime
# (GCC's libsanitizer, LLVM's compiler-rt) has "src/" in its paths too.
OWN_FILE = re.compile(r"(^|/)(src|tests|peer)/")
SANITIZER_RUNTIME = re.compile(r"libsanitizer|compiler-rt|^/usr/include/c\+\+/")
RUNTIME_FILE = re.compile(r"libsanitizer|compiler-rt|^/usr/")


def own_frame(frame):
    path = frame[1]
    return bool(OWN_FILE.search(path)) and not RUNTIME_FILE.search(path)


def has_own_frame(frames):
    return any(own_frame(f) for f in frames)


ALLOCATOR = re.compile(r"^(operator new|operator delete|malloc|free|realloc|calloc)\b")


def maker(frames):
    """The frame that made or freed a block: the first below the allocator and the standard
    library's own wrappers (std::function, shared pointers, allocators)."""
    for function, path in frames:
        # An unsymbolized frame (inside Qt) does not tell who wanted the block.
        if ALLOCATOR.search(function) or SANITIZER_RUNTIME.search(path) or function == "<null>":
            continue
        return function, path
    return None


# --- benign races --------------------------------------------------------------------------

# Frames of Qt's own hand-off objects: where a queued call, a future's state, result or
# continuation, a promise, a wait condition or a thread-pool job is made. Code inlined from
# Qt's headers is named by its file as well, as the symbolizer often gives it a short name.
HAND_OFF_FUNCTION = re.compile(
    r"\binvokeMethod(Impl)?\b|QMetaObject12invokeMethod|QFunctorSlotObject|"
    r"QtPrivate::ContinuationWrapper|QtPrivate::Continuation<|QFuture<[^>]*>::then|"
    r"QFutureInterface|QPromise|QtPrivate::ResultStore|QtPrivate::ResultItem|"
    r"QWaitCondition|QThreadPool::start|QRunnable::create|"
    r"QtSharedPointer::ExternalRefCountData::getAndRef|DBWorker::run<|DBWorker::post|DBWorker::queue")
HAND_OFF_FILE = re.compile(
    r"/QtCore/(qobjectdefs\.h|qobjectdefs_impl\.h|qfuture\.h|qfuture_impl\.h|"
    r"qfutureinterface\.h|qpromise\.h|qresultstore\.h|qwaitcondition\.h|qthreadpool\.h|"
    r"qrunnable\.h)(:\d+)*$"
    # The database worker's own wrapper of a job and its promise, which ride on Qt's queue.
    r"|(^|/)src/utils/database/db_worker\.h(:\d+)*$")


def hand_off_frame(frame):
    function, path = frame
    return bool(HAND_OFF_FUNCTION.search(function) or HAND_OFF_FILE.search(path))


def qt_hand_off(report):
    # Only the code that made (or freed) the block decides: a value of the terminal made while
    # a queued call runs has that call further down its stack, and is kept.
    made = location(report)
    if made is not None:
        made_by = maker(made)
        return bool(made_by and hand_off_frame(made_by))
    # A freed block has no location: the making or the freeing of the object says what it is,
    # and the other access must be Qt's as well (its compiled code or the hand-off's own code
    # from its headers). A value of the terminal's code that lands where a hand-off object was
    # made or freed before is the terminal's access, and is kept.
    pair = accesses(report)
    if len(pair) != 2:
        return False
    for (_, frames), (_, other) in (pair, pair[::-1]):
        made_by = maker(frames)
        if (ALLOCATOR.search(frames[0][0]) and made_by and hand_off_frame(made_by)
                and made_by_qt_or_hand_off(other)):
            return True
    return False


def made_by_qt_or_hand_off(frames):
    """True when the access is made by a library's compiled code (the first frame below the
    sanitizer's interceptors, the allocator and the standard library's wrappers has no file) or
    by a hand-off's own code inlined from Qt's headers (a queued call running its functor)."""
    for index, frame in enumerate(frames):
        function, path = frame
        # The first frame may be the sanitizer's interceptor (memcpy, free), without a file.
        if index == 0 and path == "<null>":
            continue
        if ALLOCATOR.search(function) or SANITIZER_RUNTIME.search(path):
            continue
        return path == "<null>" or hand_off_frame(frame)
    return True


REFERENCE_DROP = re.compile(
    r"\bderef\b|::deref\(|fetch_sub|_M_release|__exchange_and_add|ExternalRefCountData")


def last_reference_freed_inside_qt(report):
    pair = accesses(report)
    if len(pair) != 2:
        return False
    for (title, frames), (other_title, other) in (pair, pair[::-1]):
        freed = re.match(r"(free|operator delete)\b", frames[0][0]) and not has_own_frame(frames)
        dropped = "atomic" in other_title.lower() and any(
            REFERENCE_DROP.search(function) for function, _ in other[:8])
        if freed and dropped:
            return True
    return False


# Where the terminal runs the event loop: a test's wait, a program's main.
EVENT_LOOP = re.compile(r"^testsupport::(waitUntil|drainEvents)\b|\brunEvents\b|^main$")
SANITIZER_OWN = re.compile(r"libsanitizer|compiler-rt")


def made_by_qt(frames):
    """True when nothing compiled into the terminal made the access: above the terminal's first
    frame there are only the sanitizer's interceptors and code of the libraries themselves (no
    file: not compiled with the sanitizer), and that frame only runs the event loop. Code inlined
    from Qt's headers into the terminal's files (a QString copied by the terminal) has a file,
    and counts as the terminal's."""
    for frame in frames:
        if own_frame(frame):
            return bool(EVENT_LOOP.search(frame[0]))
        if frame[1] != "<null>" and not SANITIZER_OWN.search(frame[1]):
            return False
    return True


def qt_objects_while_the_loop_runs(report):
    pair = accesses(report)
    return len(pair) == 2 and all(made_by_qt(frames) for _, frames in pair)


# Threads that Qt starts: the network access thread, the global thread pool, the D-Bus
# connection. The pool also runs jobs of the terminal (the instrument cache's reading and
# refreshing): they are compiled with the sanitizer, so an access of theirs has the job's frame
# in its stack and is kept. Only an access with no frame of the terminal is Qt's own work
# (image conversion and scaling while painting, a request's buffers).
QT_THREAD = re.compile(r"'(QNetworkAccessM[^']*|Thread \(pooled\)|QDBusConnection|QDnsLookup[^']*)'")
ACCESS_THREAD = re.compile(r"by (main thread|thread (T\d+))")


def thread_names(report):
    """Thread id ("T3") to the name it was given, from the report's thread descriptions."""
    return dict(re.findall(r"Thread (T\d+) ('[^']*')", report))


def access_on_qt_thread(report):
    names = thread_names(report)
    for title, frames in accesses(report):
        match = ACCESS_THREAD.search(title)
        thread = match.group(2) if match else None
        if thread and QT_THREAD.fullmatch(names.get(thread, "")) and not has_own_frame(frames):
            return True
    return False


def first_own_frame_after_qt(frames):
    """The terminal's first frame when only Qt's compiled code, the interceptors and the standard
    library's call wrappers (std::function, std::invoke) lie above it, else None."""
    for frame in frames:
        if own_frame(frame):
            return frame
        if frame[1] != "<null>" and not SANITIZER_RUNTIME.search(frame[1]):
            return None
    return None


# The worker's posting of a finished job: from the job's wrapper, or the queueing it calls.
WORKER_POST = re.compile(r"DBWorker::run<.*'lambda'|DBWorker::queue\(")


def gui_queue_posted_by_the_worker(report):
    names = thread_names(report)
    pair = accesses(report)
    if len(pair) != 2:
        return False
    posted = False
    for title, frames in pair:
        # Each access is a copy made by Qt's compiled code.
        if frames[0][0] not in ("memmove", "memcpy") or not made_inside_qt(frames):
            return False
        first = first_own_frame_after_qt(frames)
        match = ACCESS_THREAD.search(title)
        thread = match.group(2) if match else None
        if (first and thread and names.get(thread) == "'database'"
                and WORKER_POST.search(first[0])
                and re.search(r"(^|/)src/utils/database/db_worker\.(h|cpp):", first[1])):
            posted = True
    return posted


def made_inside_qt(frames):
    """True when the access is made by a library's compiled code: the first frame below the
    interceptor has no file."""
    for function, path in frames[1:]:
        return path == "<null>"
    return False


DESCRIPTOR_MADE = re.compile(r"^(eventfd|pipe2?)$")
DESCRIPTOR_USED = re.compile(r"^(write|read)$")


DESCRIPTOR_LOCATION = re.compile(r"Location is file descriptor \d+ created by (main thread|thread (T\d+))")


def descriptor_location(report):
    """(thread, stack) that made the raced file descriptor, or None; the thread is "main" or
    its id ("T3")."""
    for title, frames in stacks(report):
        match = DESCRIPTOR_LOCATION.match(title)
        if match:
            return match.group(2) or "main", frames
    return None


def access_thread(title):
    match = ACCESS_THREAD.search(title)
    if not match:
        return None
    return match.group(2) or "main"


def wake_up_descriptor(report):
    location = descriptor_location(report)
    pair = accesses(report)
    if location is None or len(pair) != 2:
        return False
    maker_thread, made = location
    # The descriptor is an eventfd or a pipe made by a library's compiled code: a dispatcher's.
    if not DESCRIPTOR_MADE.match(made[0][0]) or not made_inside_qt(made):
        return False
    # One access writes or reads it; the other makes it, or closes it on the thread that made
    # it (the dispatcher's own end, with its thread). Both by a library's code.
    ends = [t for t, frames in pair if DESCRIPTOR_MADE.match(frames[0][0])
            or (frames[0][0] == "close" and access_thread(t) == maker_thread)]
    uses = [t for t, frames in pair if DESCRIPTOR_USED.match(frames[0][0])]
    if len(ends) != 1 or len(uses) != 1:
        return False
    return all(made_inside_qt(frames) for _, frames in pair)


class Rule:
    def __init__(self, name, reason, matches):
        self.name = name
        self.reason = reason
        self.matches = matches


# The benign races the terminal's test runs show, one rule each, with why it is not a fault.
BENIGN = [
    Rule("a hand-off object of Qt",
         "A queued call's slot object, a future's state or continuation, a promise or a "
         "thread-pool job is made on one thread and run or read on another; Qt's own lock "
         "(the event queue's, the future's) orders the two, but that lock is inside Qt and "
         "invisible to the sanitizer. The raced block is Qt's object, made by Qt's code.",
         qt_hand_off),
    Rule("the last reference freed inside Qt",
         "The terminal dropped its reference to an implicitly shared Qt value (an atomic "
         "decrement of the count) and a thread of Qt's, holding the last reference, freed "
         "the block. The count orders the free after every owner's decrement, but Qt's own "
         "decrement is not seen, so the free looks unordered.",
         last_reference_freed_inside_qt),
    Rule("Qt's own objects while the event loop runs",
         "Both accesses are made by Qt's compiled code (its allocator calls, copies and frees), "
         "on the GUI thread only below a frame of the terminal that runs the event loop (a "
         "test's wait, main) and on the other side on one of Qt's threads (the network access "
         "thread). The block is one of Qt's own (a network reply's buffer, an event, a socket "
         "notifier's descriptor), handed between the threads under Qt's locks, which the "
         "sanitizer does not see; no code of the terminal touches it.",
         qt_objects_while_the_loop_runs),
    Rule("an access of Qt's own thread",
         "One access is made on a thread that Qt starts (the network access thread, a thread "
         "of the global pool, the D-Bus connection) with no frame of the terminal in its stack: "
         "Qt's own work there, not a job of the terminal (the terminal's pool jobs are compiled "
         "with the sanitizer, so their accesses carry the job's frame and are kept). What Qt's "
         "work touches is Qt's own (a request's buffers, a painting job that converts or "
         "scales an image, an event) or an implicitly shared copy whose count orders it; the "
         "GUI thread's side reaches it through Qt's API, under Qt's locks, which the sanitizer "
         "does not see.",
         access_on_qt_thread),
    Rule("the GUI thread's event queue, posted to by the database worker",
         "The database worker hands a finished job to the GUI thread with a queued call: Qt "
         "inserts the event into the GUI thread's posted-event list (a memmove inside Qt), which "
         "the GUI thread's own posting and processing change too (widgets post their polish and "
         "layout events). Both accesses are Qt's compiled code on Qt's list, under the list's "
         "lock inside Qt, which the sanitizer does not see; on the worker the terminal's frame "
         "is its own posting of the job's result.",
         gui_queue_posted_by_the_worker),
    Rule("the wake-up descriptor of a thread's event dispatcher",
         "A thread's event dispatcher makes its wake-up descriptor (an eventfd, made by GLib's "
         "main context or by Qt's own dispatcher) when the thread starts its loop and closes it "
         "on that thread when the loop ends; a thread that posts an event to an object living "
         "there (the database worker's job, a queued call back to the GUI thread) writes to "
         "that descriptor to wake the loop, from inside Qt's postEvent. Qt hands the dispatcher "
         "to other threads and takes it back under its own locks, which the sanitizer does not "
         "see, so the write looks unordered with the making or the closing. Both "
         "accesses are the library's calls on the library's descriptor; the terminal's frame "
         "below the write only asked for the queued call, and no value of the terminal is "
         "there.",
         wake_up_descriptor),
]


# The kinds of report about two accesses to one place, by the report's title.
RACE_KIND = re.compile(r"WARNING: ThreadSanitizer: (data race|heap-use-after-free|race on )")


def is_race(report):
    return bool(RACE_KIND.search(report))


def set_aside(report):
    """Why a report is no fault of the terminal, or None when it is kept."""
    if not is_race(report):
        if any(has_own_frame(frames) for _, frames in stacks(report)):
            return None
        return "no frame of the terminal anywhere in the report"
    pair = accesses(report)
    if not any(has_own_frame(frames) for _, frames in pair):
        return "no frame of the terminal in either access"
    for rule in BENIGN:
        if rule.matches(report):
            return rule.name
    return None


def main(paths):
    kept = []
    reasons = Counter()
    for path in paths:
        with open(path, errors="replace") as log:
            text = log.read()
        for block in text.split("==================\n"):
            if "WARNING: ThreadSanitizer" not in block:
                continue
            why = set_aside(block)
            if why:
                reasons[why] += 1
            else:
                kept.append(block)
    for why, count in reasons.items():
        print(f"set aside ({why}): {count}")
    for block in kept:
        print("==================")
        print(block.rstrip())
    print(f"kept: {len(kept)}")
    return 1 if kept else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
