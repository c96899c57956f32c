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

What a stack shows. The terminal is compiled with the sanitizer; Qt and the system libraries
are not. The sanitizer does not walk the machine's stack for a report: each function compiled
with it notes, as it starts, the address it was called from, and a stack is that record under
the access itself (a load or store of compiled code) or under the sanitizer's interceptor of a
C library call (memcpy, realloc, free, pthread_create) and the address that called it. Qt's code
therefore shows only as the frame that called an interceptor, or as the caller of a function of
the build (a slot, a job, a run() override); and the function of the build that called into Qt
is missing: the stack goes on with its caller. A member QString appended to in Quote::note()
reads `realloc`, Qt's `QArrayData::reallocateUnaligned`, then the caller of note().
fast_unwind_on_malloc changes none of this (it is for the other sanitizers' allocation stacks).

The terminal's code is what was compiled from the files of its checkout: a frame (of an
executable, not of a shared library) whose file lies inside the checkout's root (--root, by
default the checkout this script lies in; GCC's relative file names are read from --build). No
part of a path decides this but the root.

A report that is no race (a lock-order inversion, a thread leak, a call that is not safe in a
signal handler, a mutex destroyed while locked or unlocked by a wrong thread, ...) is kept when
a frame of the terminal lies in any of its stacks: where the locks were taken, where the leaked
thread was started, where the handler made the call. No benign rule applies to them.

A race (a data race, a use after free) is set aside when no stack of it (the two accesses, the
block's making, the threads' creation) has a frame of the terminal: it is another program's. It
is kept when the terminal's code asked for the raced block: the frame that called the
allocator, below the standard library's wrappers, is the terminal's. Otherwise it is kept
unless it matches one of the benign races in BENIGN below, each with the reason why it is not a
fault. Each rests on what the stacks show of Qt itself: Qt's frames (its libraries, its headers),
the modules that made the accesses, and the code that made the block. None reads a thread's
name or the name of a function of the terminal.

Everything kept is printed in full.

Usage: tsan_check.py [--root DIR] [--build DIR] [--run NAME STATUS OUTPUT]... LOG...
  --root   the terminal's checkout (default: the one holding this script)
  --build  the folder the compiler ran in, for relative file names (default: ROOT/build)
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

DEFAULT_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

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


def location_title(report):
    """The line that says where the raced place is ("Location is heap block ..."), or ""."""
    for title, _ in stacks(report):
        if title.startswith("Location is "):
            return title
    match = re.search(r"^\s*(Location is .*)$", report, re.M)
    return match.group(1) if match else ""


# --- where a frame's code comes from -------------------------------------------------------

SHARED_LIBRARY = re.compile(r"\.so(\.\d+)*$")
QT_MODULE = re.compile(r"^libQt6\w*\.so")
QT_HEADER = re.compile(r"/qt6/Qt\w+/[^/]+\.h$")
STANDARD_HEADER = re.compile(r"^/usr/include/c\+\+/")
STANDARD_MODULE = re.compile(r"^libstdc\+\+\.so")
# GCC's sanitizer runtime is a library of its own and its frames name the runtime's sources;
# clang's is linked into the executable without line tables, so its frames have no file.
RUNTIME_MODULE = re.compile(r"^libtsan\.so")
RUNTIME_SOURCE = re.compile(r"(^|/)(libsanitizer|compiler-rt)/")
LINE = re.compile(r"(:\d+)+$")


def frame_module(frame):
    return getattr(frame, "module", "")


def frame_file(frame):
    """A frame's file without its line and column; "<null>" when it has none."""
    return frame[1] if frame[1] == "<null>" else LINE.sub("", frame[1])


def in_shared_library(frame):
    return bool(SHARED_LIBRARY.search(frame_module(frame)))


class Checkout:
    """The terminal's checkout: its root, and the folder that relative file names are read from
    (GCC writes them from the folder it compiled in)."""

    def __init__(self, root=DEFAULT_ROOT, build=None):
        self.root = os.path.normpath(os.path.abspath(root))
        self.build = os.path.normpath(os.path.abspath(build or os.path.join(self.root, "build")))
        # The compiler may have been given the root through a link, or the link's target.
        self.roots = {self.root, os.path.realpath(self.root)}

    def holds(self, frame):
        """True for a frame of the terminal: code compiled from a file inside the checkout,
        not code of a shared library."""
        path = frame_file(frame)
        if path == "<null>" or in_shared_library(frame):
            return False
        # llvm-symbolizer names the build's sources by their whole path (a relative name in
        # clang's report is no source: the runtime's object file, say); GCC's reports, which
        # name no modules, give them from the build folder.
        if not os.path.isabs(path):
            if frame_module(frame):
                return False
            path = os.path.normpath(os.path.join(self.build, path))
        return any(os.path.commonpath([root, path]) == root for root in self.roots)


def library_frame(frame):
    """Compiled code of a library (Qt, GLib, the C library): a frame in a shared library; in a
    report that names no modules (GCC's), a frame without a file."""
    module = frame_module(frame)
    if module:
        return in_shared_library(frame) and not RUNTIME_MODULE.match(module)
    return frame[1] == "<null>"


def runtime_frame(frame, checkout):
    """The sanitizer's own frame at the top of a stack: its interceptor or its allocator."""
    if checkout.holds(frame):
        return False
    module = frame_module(frame)
    if RUNTIME_MODULE.match(module) or RUNTIME_SOURCE.search(frame_file(frame)):
        return True
    return frame[1] == "<null>" and bool(module) and not in_shared_library(frame)


def standard_frame(frame, checkout):
    """The standard library's templates (compiled into the build) or its library."""
    return not checkout.holds(frame) and bool(
        STANDARD_HEADER.search(frame_file(frame)) or STANDARD_MODULE.match(frame_module(frame)))


def qt_header_frame(frame, checkout):
    """Code from Qt's headers, compiled into the build."""
    return not checkout.holds(frame) and bool(QT_HEADER.search(frame_file(frame)))


def qt_frame(frame, checkout):
    """Qt's code: its compiled code (its libraries; in a report that names no modules, a
    library's frame with a name) or code from its headers."""
    if qt_header_frame(frame, checkout):
        return True
    module = frame_module(frame)
    if module:
        return bool(QT_MODULE.match(module))
    return frame[1] == "<null>" and frame[0] != "<null>"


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


# --- what a stack says ---------------------------------------------------------------------

def below_runtime(frames, checkout):
    """A stack without the sanitizer's interceptor at its top."""
    return frames[1:] if frames and runtime_frame(frames[0], checkout) else frames


def library_alone(frames, checkout):
    """True for Qt's own work: the sanitizer's interceptor and the library code that called it,
    and nothing below. No function of the terminal's build was running on that thread (each
    one that runs leaves a frame), so the library was not working for a call of the terminal's
    there: Qt's network thread, a pool thread on a job of Qt's, a dispatcher's thread, Qt's own
    ending of its objects."""
    return (len(frames) == 2 and runtime_frame(frames[0], checkout)
            and library_frame(frames[1]))


def made_by(frames, checkout):
    """Who made an access: "library" when a library's compiled code called the interceptor,
    "qt" when it is code from Qt's headers (with the standard library's templates it calls
    through), "build" for the rest of the build's code: the terminal's, or the standard
    library's templates running a callable of the terminal's."""
    rest = below_runtime(frames, checkout)
    if not rest or library_frame(rest[0]):
        return "library"
    for frame in rest:
        if standard_frame(frame, checkout):
            continue
        return "qt" if qt_header_frame(frame, checkout) else "build"
    return "build"


def maker(frames, checkout):
    """The frame that asked the allocator for a block (or freed it): the one that called the
    allocator, or below the standard library's wrappers (allocators, std::make_shared,
    std::function) the first frame of other code. None when the stack shows none."""
    for frame in below_runtime(frames, checkout):
        if not standard_frame(frame, checkout):
            return frame
    return None


ALLOCATOR = re.compile(r"^(operator new|operator delete|malloc|free|realloc|calloc)\b")
ALLOCATION = re.compile(r"^(operator new|malloc|realloc|calloc)\b")


def asked_for_by_the_terminal(report, checkout):
    """True when the terminal's code asked for the raced block: in the stack that made it (the
    report's "Location is heap block", or an access that is the allocation of a block freed
    since)."""
    made = location(report)
    stacks_made = [made] if made is not None else []
    stacks_made += [frames for _, frames in accesses(report)
                    if frames and ALLOCATION.match(frames[0][0])
                    and runtime_frame(frames[0], checkout)]
    for frames in stacks_made:
        frame = maker(frames, checkout)
        if frame is not None and checkout.holds(frame):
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
    r"/qt6/QtCore/(qobjectdefs|qobjectdefs_impl|qfuture|qfuture_impl|qfutureinterface|qpromise|"
    r"qresultstore|qwaitcondition|qthreadpool|qrunnable)\.h$")
# GCC does not always demangle the name of a template inlined from Qt's headers.
HAND_OFF_MANGLED = re.compile(r"^_ZN11QMetaObject12invokeMethod")


def hand_off_frame(frame, checkout):
    function = frame[0]
    if not qt_frame(frame, checkout):
        return False
    return bool(HAND_OFF_FILE.search(frame_file(frame)) or HAND_OFF_MANGLED.match(function)
                or HAND_OFF_NAME.match(qualified_name(function)))


# Qt's frames that run a functor of the terminal's (a queued call's, a connection's): code
# above them works for that functor.
FUNCTOR_CALL = re.compile(
    r"^(QtPrivate::FunctorCall::|QtPrivate::Functor::|QtPrivate::QFunctorSlotObject::|"
    r"QtPrivate::QSlotObjectBase::)")


def qt_run(frames, checkout):
    """Qt's code that made an access: the library frame that called the interceptor, or Qt's
    header code from the top of the stack (with the standard library's templates it calls
    through) down to the first frame of other code or of Qt's running a functor. Below a
    library's frame the stack skips the function of the build that called the library, so
    nothing further down tells what Qt was doing."""
    rest = below_runtime(frames, checkout)
    if rest and library_frame(rest[0]):
        return [rest[0]] if qt_frame(rest[0], checkout) else []
    run = []
    for frame in rest:
        if standard_frame(frame, checkout):
            continue
        if not qt_header_frame(frame, checkout) or FUNCTOR_CALL.match(qualified_name(frame[0])):
            break
        run.append(frame)
    return run


def qt_hand_off(report, checkout):
    # Only the code that made (or freed) the block decides: a value of the terminal made while
    # a queued call runs has that call further down its stack, and is kept.
    made = location(report)
    if made is not None:
        made_by_frame = maker(made, checkout)
        return bool(made_by_frame and hand_off_frame(made_by_frame, checkout))
    # A freed block has no location: the making or the freeing of the object by a hand-off's own
    # code (a future's result store cleared as its last reference goes, a queued call's slot
    # object) says what it is, and the other access must be Qt's as well (its compiled code or
    # a hand-off's own code from its headers). A value of the terminal's code that lands where a
    # hand-off object was made or freed before is the terminal's access, and is kept.
    pair = accesses(report)
    if len(pair) != 2:
        return False
    for (_, frames), (_, other) in (pair, pair[::-1]):
        if (ALLOCATOR.match(frames[0][0]) and runtime_frame(frames[0], checkout)
                and any(hand_off_frame(f, checkout) for f in qt_run(frames, checkout))
                and made_by_library_or_hand_off(other, checkout)):
            return True
    return False


def made_by_library_or_hand_off(frames, checkout):
    """True when an access is made by a library's compiled code or by a hand-off's own code
    from Qt's headers: a future's result read under the future's lock (among Qt's header code
    at the top of the stack), a queued call running its functor (the first frame below the
    standard library's templates)."""
    if made_by(frames, checkout) == "library":
        return True
    if any(hand_off_frame(f, checkout) for f in qt_run(frames, checkout)):
        return True
    rest = [f for f in below_runtime(frames, checkout) if not standard_frame(f, checkout)]
    return bool(rest) and hand_off_frame(rest[0], checkout)


FREE = re.compile(r"^(free|operator delete)\b")
REFERENCE_DROP = re.compile(r"(^|::)deref$")


def last_reference_freed_inside_qt(report, checkout):
    pair = accesses(report)
    if len(pair) != 2:
        return False
    for (_, frames), (other_title, other) in (pair, pair[::-1]):
        freed = FREE.match(frames[0][0]) and library_alone(frames, checkout)
        dropped = "atomic" in other_title.lower() and any(
            REFERENCE_DROP.search(qualified_name(f[0])) for f in qt_run(other, checkout))
        if freed and dropped:
            return True
    return False


GLOBAL_LOCATION = re.compile(r"^Location is global .* \(([^ ()]+)\+0x[0-9a-f]+\)")


def block_of_qt(report, checkout):
    """True when nothing says the raced place is the terminal's: a heap block made by Qt's code
    (the frame that asked for it is Qt's), a global of a library, or a block freed since (its
    making unknown, the terminal's own making of it checked before)."""
    title = location_title(report)
    if not title:
        return True
    if title.startswith("Location is heap block"):
        frame = maker(location(report), checkout)
        return frame is not None and (library_frame(frame) or qt_header_frame(frame, checkout))
    match = GLOBAL_LOCATION.match(title)
    return bool(match and SHARED_LIBRARY.search(os.path.basename(match.group(1))))


def qt_own_work(report, checkout):
    pair = accesses(report)
    if len(pair) != 2 or not block_of_qt(report, checkout):
        return False
    for (_, frames), (_, other) in (pair, pair[::-1]):
        if library_alone(frames, checkout) and made_by(other, checkout) in ("library", "qt"):
            return True
    return False


DESCRIPTOR_MADE = re.compile(r"^(eventfd|pipe2?)$")
DESCRIPTOR_USED = re.compile(r"^(write|read)$")
DESCRIPTOR_LOCATION = re.compile(
    r"Location is file descriptor \d+ created by (main thread|thread (T\d+))")
ACCESS_THREAD = re.compile(r"by (main thread|thread (T\d+))")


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


def wake_up_descriptor(report, checkout):
    made_where = descriptor_location(report)
    pair = accesses(report)
    if made_where is None or len(pair) != 2:
        return False
    maker_thread, made = made_where
    # The descriptor is an eventfd or a pipe made by a library's compiled code: a dispatcher's.
    if not DESCRIPTOR_MADE.match(made[0][0]) or made_by(made, checkout) != "library":
        return False
    # One access writes or reads it; the other makes it, or closes it on the thread that made
    # it (the dispatcher's own end, with its thread). Both by a library's code.
    ends = [t for t, frames in pair if DESCRIPTOR_MADE.match(frames[0][0])
            or (frames[0][0] == "close" and access_thread(t) == maker_thread)]
    uses = [t for t, frames in pair if DESCRIPTOR_USED.match(frames[0][0])]
    if len(ends) != 1 or len(uses) != 1:
        return False
    return all(made_by(frames, checkout) == "library" for _, frames in pair)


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
         "last reference goes) by Qt's code: the frame that called the allocator is Qt's "
         "hand-off code, in its libraries or its headers.",
         qt_hand_off),
    Rule("the last reference freed inside Qt",
         "The terminal dropped its reference to an implicitly shared Qt value (an atomic "
         "decrement of the count, in Qt's headers) and Qt's own work, with no code of the "
         "terminal's build running on its thread, freed the block with the last reference. "
         "The count orders the free after every owner's decrement, but Qt's own decrement is "
         "not seen, so the free looks unordered.",
         last_reference_freed_inside_qt),
    Rule("the wake-up descriptor of a thread's event dispatcher",
         "A thread's event dispatcher makes its wake-up descriptor (an eventfd, made by GLib's "
         "main context or by Qt's own dispatcher) when the thread starts its loop and closes it "
         "on that thread when the loop ends; a thread that posts an event to an object living "
         "there writes to that descriptor to wake the loop, from inside Qt's postEvent. Qt "
         "hands the dispatcher to other threads and takes it back under its own locks, which "
         "the sanitizer does not see, so the write looks unordered with the making or the "
         "closing. Both accesses are the library's calls on the library's descriptor.",
         wake_up_descriptor),
    Rule("Qt's own work on Qt's own memory",
         "One access is Qt's own work: its stack is the sanitizer's interceptor and the library "
         "code that called it, and nothing else, so no function of the terminal's build was "
         "running on that thread (each one that runs leaves a frame): Qt's network thread, a "
         "pool thread on a job of Qt's, Qt's ending of a thread or a pool. The other access is "
         "made by Qt's code too (a library's compiled code or Qt's headers), and the block was "
         "made by Qt's code, is a library's global, or is freed. What Qt's own work reaches is "
         "Qt's own (a request's buffers, an event and its queue, a wait condition) or an "
         "implicitly shared value whose count, inside Qt, orders the accesses; the locks that "
         "order them are inside Qt, where the sanitizer does not see them.",
         qt_own_work),
]


# The kinds of report about two accesses to one place, by the report's title.
RACE_KIND = re.compile(r"WARNING: ThreadSanitizer: (data race|heap-use-after-free|race on )")


def is_race(report):
    return bool(RACE_KIND.search(report))


def set_aside(report, checkout=None):
    """Why a report is no fault of the terminal, or None when it is kept."""
    checkout = checkout or Checkout()
    if not any(checkout.holds(f) for _, frames in stacks(report) for f in frames):
        return "no frame of the terminal anywhere in the report"
    if not is_race(report) or asked_for_by_the_terminal(report, checkout):
        return None
    for rule in BENIGN:
        if rule.matches(report, checkout):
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
    parser.add_argument("--root", default=DEFAULT_ROOT,
                        help="the terminal's checkout (default: the one holding this script)")
    parser.add_argument("--build", help="the folder the compiler ran in (default: ROOT/build)")
    parser.add_argument("--run", nargs=3, action="append", default=[],
                        metavar=("NAME", "STATUS", "OUTPUT"),
                        help="a test binary's name, exit status and output file")
    parser.add_argument("logs", nargs="*", metavar="LOG")
    args = parser.parse_args(argv)
    if not args.run and not args.logs:
        parser.error("give the runs, the logs or both")
    # A root that is not the checkout would make no frame the terminal's and set every report
    # aside.
    if not os.path.isdir(args.root):
        parser.error(f"--root {args.root}: no such folder")
    checkout = Checkout(args.root, args.build)
    print(f"the terminal's code: the files inside {checkout.root}")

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
                why = set_aside(block, checkout)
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
