#!/usr/bin/env python3
"""Judges a ThreadSanitizer run: every test binary's outcome and every report of the sanitizer.

A test binary passes when it exited with status 0 and its test summary says that it ran tests
and that all of them passed. The route runs the binaries with exitcode=0, so that a binary keeps
its own exit status when the sanitizer has reported; a binary that the sanitizer itself ends (a
crash under the sanitizer, a failed check of its runtime, a symbolizer it cannot start) then
exits 0 as well, and only its missing summary tells.

A report of the sanitizer that is no warning (an "ERROR: ThreadSanitizer" block such as a crash,
a failed check of the runtime, an error or warning of the runtime itself) is kept. So is a
report whose frames in the test binary itself are bare addresses: without the symbolizer
nothing in it can be judged.

A race (a data race, a use after free) is kept when the raced block was allocated by the
terminal's code (its sources, its tests or the test peer): the code that asked for the block,
below the allocator and the standard library's wrappers, is the terminal's. It is kept as well
when one of the racing threads was started by the terminal (std::thread, pthread_create, or a
QThread of its own) and the access on it is not made by a library's code (Qt's, or Qt's headers
inlined). Otherwise it is kept when either of its two accesses has a frame of the terminal
anywhere in its stack, and set aside when neither has: then the race lies wholly inside Qt or
the C library. Qt from the distribution is not built with the sanitizer, so its own loads and
stores are not seen, only its calls into the C library (memcpy, realloc, free); a value of the
terminal (a QString member, say) changed on one thread and read on another is therefore
reported through Qt's allocator frames, with the terminal's callers further down the stack. Run
the tests with `fast_unwind_on_malloc=0` so that the stacks of those calls are unwound through
Qt to the terminal's callers.

A race kept by its accesses alone is a fault unless it matches one of the benign races listed
in BENIGN below, each with the reason why it is not one. Qt's hand-off objects are recognised
by Qt's own frames: a frame in Qt's libraries or in Qt's headers, never a function of the
terminal whatever its name or parameters.

Every other report (a lock-order inversion, a thread leak, a call that is not safe in a signal
handler, a mutex destroyed while locked or unlocked by a wrong thread, ...) is kept when a frame
of the terminal lies in any of its stacks: where the locks were taken, where the leaked thread
was started, where the handler made the call. No benign rule applies to them.

Everything kept is printed in full.

Usage: tsan_check.py [--run NAME STATUS OUTPUT]... LOG...
  --run    a test binary's name, its exit status and the file with its output (stdout and
           stderr), once for each binary of the run
  LOG      the sanitizer's reports (files written with TSAN_OPTIONS=log_path=...)
Exit status 1 when a binary failed or a report is kept.
"""

import argparse
import os
import re
import sys
from collections import Counter

# --- reading a report ----------------------------------------------------------------------

# GCC prints "#3 function file:line"; clang adds the column and "(module+0x...)" and
# "(BuildId: ...)". Uninstrumented frames read "<null>" for the file.
FRAME = re.compile(r"^\s+#\d+ (.*)$")
MODULE_SUFFIX = re.compile(r"(?: \((?:BuildId: [0-9a-f]+|[^ ()]+\+0x[0-9a-f]+)\))+$")
MODULE = re.compile(r"\(([^ ()]+)\+0x[0-9a-f]+\)")


class Frame(tuple):
    """(function, file) of a frame, and the module it lies in (its file name: "tests_app",
    "libQt6Core.so.6"), "" when the report names none (GCC's)."""

    def __new__(cls, function, path, module=""):
        frame = super().__new__(cls, (function, path))
        frame.module = module
        return frame


def parse_frame(text):
    """The Frame of a frame's text; the file is normalised ("../x/../y" resolved)."""
    suffix = MODULE_SUFFIX.search(text)
    module = ""
    if suffix:
        match = MODULE.search(suffix.group(0))
        module = os.path.basename(match.group(1)) if match else ""
        text = text[:suffix.start()]
    function, _, path = text.rpartition(" ")
    if not function:
        return Frame(text, "<null>", module)
    if path != "<null>":
        path = os.path.normpath(path)
    return Frame(function, path, module)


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


# Qt's compiled code and Qt's headers (inlined into the terminal's code). A library's frame is
# never the terminal's, though Qt's own sources (with their debugging information installed)
# lie under "src/" too; the terminal's code is linked into its executables.
QT_MODULE = re.compile(r"^libQt6\w*\.so")
QT_HEADER = re.compile(r"/qt6/Qt\w+/[^/]+\.h(:\d+)*$")
SHARED_LIBRARY = re.compile(r"\.so(\.\d+)*$")


def own_frame(frame):
    path = frame[1]
    return (bool(OWN_FILE.search(path)) and not RUNTIME_FILE.search(path)
            and not SHARED_LIBRARY.search(frame_module(frame)))


def frame_module(frame):
    return getattr(frame, "module", "")


def qt_frame(frame):
    """A frame of Qt's: its compiled code (by its library; in a report that names no modules,
    GCC's, a frame without a file is a library's) or code inlined from its headers."""
    function, path = frame
    module = frame_module(frame)
    if QT_HEADER.search(path):
        return True
    if module:
        return bool(QT_MODULE.match(module))
    return path == "<null>" and function != "<null>"


def qualified_name(function):
    """A function's name without its return type, its template arguments and its parameters:
    "std::enable_if<...>::type QMetaObject::invokeMethod<F>(QObject*, F)" reads
    "QMetaObject::invokeMethod"."""
    text = function.replace("(anonymous namespace)", "{anonymous}").replace("operator()", "@")
    while True:
        shorter = re.sub(r"<[^<>]*>", "", text)
        if shorter == text:
            break
        text = shorter
    text = text.split("(", 1)[0].strip()
    return text.rsplit(" ", 1)[-1].replace("@", "operator()")


def has_own_frame(frames):
    return any(own_frame(f) for f in frames)


ALLOCATOR = re.compile(r"^(operator new|operator delete|malloc|free|realloc|calloc)\b")
STANDARD_LIBRARY = re.compile(r"^/usr/include/c\+\+/")
STANDARD_MODULE = re.compile(r"^libstdc\+\+\.so")


def maker(frames):
    """The frame that made or freed a block: the first below the allocator and the standard
    library's own wrappers (std::function, shared pointers, allocators)."""
    for frame in frames:
        function, path = frame
        # An unsymbolized frame (inside Qt) does not tell who wanted the block.
        if ALLOCATOR.search(function) or SANITIZER_RUNTIME.search(path) or function == "<null>":
            continue
        return frame
    return None


# --- the terminal's memory and threads -----------------------------------------------------

def allocated_by_the_terminal(report):
    """True when the raced heap block was asked for by the terminal's code: the first frame of
    its "allocated by" stack below the allocator and the standard library is the terminal's (a
    library's frame there, Qt's allocating a QString's text say, made the block itself)."""
    for frame in location(report) or []:
        function, path = frame
        if ALLOCATOR.search(function) or SANITIZER_RUNTIME.search(path) or standard_frame(frame):
            continue
        return own_frame(frame)
    return False


THREAD_CREATED = re.compile(r"^Thread (T\d+)(?: ('[^']*'))? \(tid=\d+, \w+\) created by ")


def created_threads(report):
    """Thread id ("T3") to (its name, the stack that created it)."""
    result = {}
    for title, frames in stacks(report):
        match = THREAD_CREATED.match(title)
        if match:
            result[match.group(1)] = (match.group(2) or "", frames)
    return result


def standard_frame(frame):
    return bool(STANDARD_LIBRARY.search(frame[1]) or STANDARD_MODULE.match(frame_module(frame)))


def started_by_the_terminal(name, frames):
    """True when the stack that created a thread says the terminal started it: below
    pthread_create and std::thread's own start, a frame of the terminal, or a QThread the
    terminal started. The sanitizer sees no frame inside Qt, so below QThread::start lies the
    terminal's frame that called into Qt also when Qt started a thread of its own (the global
    pool's, the network access thread): those are told by their names."""
    rest = [f for f in frames[1:] if not standard_frame(f)]
    if rest and qualified_name(rest[0][0]) == "QThread::start":
        if QT_THREAD.fullmatch(name):
            return False
        rest = rest[1:]
    return bool(rest) and own_frame(rest[0])


def made_by_the_terminals_build(frames):
    """True when an access is made by code compiled into the terminal, the standard library's
    templates included, rather than by a library's compiled code or Qt's headers: the first
    frame below the interceptor, the allocator and the standard library is the terminal's, or
    there is none (the standard library's thread entry ran the terminal's call)."""
    for index, frame in enumerate(frames):
        function, path = frame
        if index == 0 and path == "<null>" and not frame_module(frame).startswith("lib"):
            continue  # the sanitizer's interceptor (memcpy, free)
        if ALLOCATOR.search(function) or SANITIZER_RUNTIME.search(path) or standard_frame(frame):
            continue
        return own_frame(frame)
    return True


def on_a_thread_of_the_terminal(report):
    """True when an access is made on a thread the terminal started, by the terminal's build,
    and the raced block is not a hand-off object of Qt's (a queued call's slot object, whose
    functor the terminal's code runs on the receiving thread: Qt's queue orders it)."""
    made = location(report)
    made_by = maker(made) if made is not None else None
    if made_by and hand_off_frame(made_by):
        return False
    threads = created_threads(report)
    for title, frames in accesses(report):
        thread = access_thread(title)
        if thread in threads and started_by_the_terminal(*threads[thread]):
            if made_by_the_terminals_build(frames):
                return True
    return False


# --- benign races --------------------------------------------------------------------------

# Qt's own hand-off objects: where a queued call, a future's state, result or continuation, a
# promise, a wait condition or a thread-pool job is made. Only a frame of Qt's counts (its
# compiled code, or code inlined from its headers, which the symbolizer often names shortly);
# its name is read without its template arguments and parameters, which may name the
# terminal's types.
HAND_OFF_NAME = re.compile(
    r"^(QMetaObject::invokeMethod(Impl)?|QtPrivate::QFunctorSlotObject::|"
    r"QtPrivate::QSlotObjectBase::|QtPrivate::FunctorCall::|QtPrivate::Functor::|"
    r"QtPrivate::ContinuationWrapper|QtPrivate::(Sync|Async)?Continuation|QFuture::then|"
    r"QFutureInterface|QPromise|QtPrivate::ResultStore|QtPrivate::ResultItem|QWaitCondition|"
    r"QThreadPool::(start|tryStart)|QRunnable::create|"
    r"QtSharedPointer::ExternalRefCountData::getAndRef)")
HAND_OFF_FILE = re.compile(
    r"/qt6/QtCore/(qobjectdefs\.h|qobjectdefs_impl\.h|qfuture\.h|qfuture_impl\.h|"
    r"qfutureinterface\.h|qpromise\.h|qresultstore\.h|qwaitcondition\.h|qthreadpool\.h|"
    r"qrunnable\.h)(:\d+)*$")
# GCC does not always demangle the name of a template inlined from Qt's headers.
HAND_OFF_MANGLED = re.compile(r"^_ZN11QMetaObject12invokeMethod")


def hand_off_frame(frame):
    function, path = frame
    if not qt_frame(frame):
        return False
    return bool(HAND_OFF_FILE.search(path) or HAND_OFF_MANGLED.match(function)
                or HAND_OFF_NAME.match(qualified_name(function)))


# Qt's frames that run a functor of the terminal's (a queued call's, a connection's): code
# above them works for that functor, whose own frame the sanitizer may not show when it called
# into Qt.
FUNCTOR_CALL = re.compile(
    r"^(QtPrivate::FunctorCall::|QtPrivate::Functor::|QtPrivate::QFunctorSlotObject::|"
    r"QtPrivate::QSlotObjectBase::|QObject::event$)")


def qt_run(frames):
    """The frames at the top of a stack that are Qt's own work: below the sanitizer's
    interceptor, the allocator and the standard library, Qt's frames (its libraries and
    headers) and the standard library's templates they call through, up to the first frame of
    any other code or of Qt's running a functor."""
    run = []
    for index, frame in enumerate(frames):
        function, path = frame
        if index == 0 and path == "<null>" and not frame_module(frame).startswith("lib"):
            continue  # the sanitizer's interceptor (memcpy, free, a mutex's annotation)
        if ALLOCATOR.search(function) or SANITIZER_RUNTIME.search(path) or standard_frame(frame):
            continue
        if not qt_frame(frame) or FUNCTOR_CALL.match(qualified_name(function)):
            break
        run.append(frame)
    return run


def qt_hand_off(report):
    # Only the code that made (or freed) the block decides: a value of the terminal made while
    # a queued call runs has that call further down its stack, and is kept.
    made = location(report)
    if made is not None:
        made_by = maker(made)
        return bool(made_by and hand_off_frame(made_by))
    # A freed block has no location: the making or the freeing of the object by a hand-off's own
    # code (a future's result store cleared as its last reference goes, a queued call's slot
    # object) says what it is, and the other access must be Qt's as well (its compiled code or
    # a hand-off's own code from its headers). A value of the terminal's code that lands where a
    # hand-off object was made or freed before is the terminal's access, and is kept.
    pair = accesses(report)
    if len(pair) != 2:
        return False
    for (_, frames), (_, other) in (pair, pair[::-1]):
        if (ALLOCATOR.search(frames[0][0]) and any(hand_off_frame(f) for f in qt_run(frames))
                and made_by_qt_or_hand_off(other)):
            return True
    return False


def made_by_qt_or_hand_off(frames):
    """True when the access is made by a library's compiled code (the first frame below the
    sanitizer's interceptors, the allocator and the standard library's wrappers has no file) or
    by a hand-off's own code inlined from Qt's headers (a queued call running its functor, a
    future's result read under the future's lock)."""
    if any(hand_off_frame(f) for f in qt_run(frames)):
        return True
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
        # Each access is a copy made by Qt's compiled code, or the list's growing.
        if frames[0][0] not in ("memmove", "memcpy", "realloc") or not made_inside_qt(frames):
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
         "invisible to the sanitizer. The raced block is Qt's object, made (or freed, as its "
         "last reference goes) by Qt's code.",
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
         "inserts the event into the GUI thread's posted-event list (a memmove inside Qt, a "
         "realloc when the list grows), which "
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
    if allocated_by_the_terminal(report) or on_a_thread_of_the_terminal(report):
        return None
    pair = accesses(report)
    if not any(has_own_frame(frames) for _, frames in pair):
        return "no frame of the terminal in either access"
    for rule in BENIGN:
        if rule.matches(report):
            return rule.name
    return None


# --- what else a log holds -----------------------------------------------------------------

# A frame of the executable itself (not of a shared library) that has neither a function nor a
# file: the symbolizer was missing or failed. Code of the libraries without symbols may read so
# in a sound report too.
def unsymbolized(report):
    for _, frames in stacks(report):
        for frame in frames:
            module = frame_module(frame)
            if (frame == ("<null>", "<null>") and module and not SHARED_LIBRARY.search(module)
                    and not module.startswith("<")):
                return True
    return False


# The sanitizer's own failures: a crash under the sanitizer ("ERROR: ThreadSanitizer: SEGV"),
# a failed check of its runtime, an error or warning of the runtime itself (a symbolizer it
# cannot start, say), each printed as "==pid==ERROR: ..." or "==pid==WARNING: ...".
RUNTIME_FAILURE = re.compile(
    r"^(==\d+==(ERROR|WARNING): .*|.*ThreadSanitizer: CHECK failed.*|FATAL: ThreadSanitizer.*)$",
    re.M)


def blocks(text):
    """The reports of a log: its warnings, and the text from each failure of the runtime to
    the end of what it printed."""
    for block in text.split("==================\n"):
        if "WARNING: ThreadSanitizer" in block and not RUNTIME_FAILURE.search(block):
            yield block
            continue
        failure = RUNTIME_FAILURE.search(block)
        if failure:
            yield block[failure.start():]


# --- a test binary's outcome ---------------------------------------------------------------

TESTS_RAN = re.compile(r"^\[==========\] (\d+) tests? from \d+ test suites? ran\.", re.M)
TESTS_PASSED = re.compile(r"^\[  PASSED  \] (\d+) tests?\.", re.M)
TEST_FAILED = re.compile(r"^\[  FAILED  \] (\S+)(?: \(\d+ ms\))?$", re.M)
TESTS_SKIPPED = re.compile(r"^\[  SKIPPED \] (\d+) tests?, listed below:", re.M)


def judge_run(status, output):
    """What went wrong in one test binary's run (its exit status and its output), or None."""
    if status > 128:
        return f"ended by signal {status - 128}"
    if status != 0:
        failed = sorted(set(TEST_FAILED.findall(output)))
        return f"exit status {status}" + (f"; failed: {' '.join(failed)}" if failed else "")
    ran = TESTS_RAN.search(output)
    passed = TESTS_PASSED.search(output)
    if not ran or not passed:
        return "no test summary: the binary ended before its tests did"
    skipped = TESTS_SKIPPED.search(output)
    count = int(ran.group(1))
    if count == 0:
        return "ran no test"
    if int(passed.group(1)) + (int(skipped.group(1)) if skipped else 0) != count:
        return f"{passed.group(1)} of {count} tests passed"
    return None


def passed_text(output):
    """What a passing run's summary says: "39 tests passed", with the skipped ones."""
    text = f"{TESTS_PASSED.search(output).group(1)} tests passed"
    skipped = TESTS_SKIPPED.search(output)
    return text + (f", {skipped.group(1)} skipped" if skipped else "")


def tail(text, lines=20):
    return "\n".join(text.rstrip().splitlines()[-lines:])


def main(argv):
    parser = argparse.ArgumentParser(description="Judges a ThreadSanitizer run.")
    parser.add_argument("--run", nargs=3, action="append", default=[],
                        metavar=("NAME", "STATUS", "OUTPUT"),
                        help="a test binary's name, exit status and output file")
    parser.add_argument("logs", nargs="*", metavar="LOG")
    args = parser.parse_args(argv)
    if not args.run and not args.logs:
        parser.error("give the runs, the logs or both")

    failed_runs = 0
    for name, status, output_path in args.run:
        try:
            with open(output_path, errors="replace") as output_file:
                output = output_file.read()
            code = int(status)
        except (OSError, ValueError) as error:
            print(f"run {name}: unreadable ({error})")
            failed_runs += 1
            continue
        problem = judge_run(code, output)
        if problem:
            failed_runs += 1
            print(f"run {name}: FAILED, {problem}; the end of its output:")
            print(tail(output))
        else:
            print(f"run {name}: {passed_text(output)}")

    kept = []
    bare = []
    reasons = Counter()
    for path in args.logs:
        with open(path, errors="replace") as log:
            text = log.read()
        for block in blocks(text):
            if RUNTIME_FAILURE.search(block):
                kept.append(block)
            elif unsymbolized(block):
                bare.append(block)
            else:
                why = set_aside(block)
                if why:
                    reasons[why] += 1
                else:
                    kept.append(block)
    for why, count in reasons.items():
        print(f"set aside ({why}): {count}")
    for block in kept + bare:
        print("==================")
        print(block.rstrip())
    if bare:
        print(f"unsymbolized: {len(bare)} (frames of the executable are bare addresses: install "
              "llvm, whose llvm-symbolizer the sanitizer runs)")
    if args.run:
        print(f"runs failed: {failed_runs} of {len(args.run)}")
    print(f"kept: {len(kept)}")
    return 1 if kept or bare or failed_runs else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
