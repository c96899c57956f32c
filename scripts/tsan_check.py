#!/usr/bin/env python3
"""Reads ThreadSanitizer reports and keeps the ones about the terminal's own data.

Qt from the distribution is not built with the sanitizer, so the locks inside Qt that order a
queued call, a future's result or continuation, or a thread-pool job are invisible to it: every
object Qt hands from one thread to another is reported as raced, although Qt's own lock orders
it. Such a report is set aside when the raced memory is one of those hand-off objects (the
code that made or freed the block is Qt's queuing or future machinery, or the database
worker's wrapper of a job) or when one of the two accesses is made inside a library.
Everything else is printed in full: a report about a value of the terminal (preferences, a
manager's members, a screen's state) is kept, also when it was made inside a queued call.

Usage: tsan_check.py LOG... (files written with TSAN_OPTIONS=log_path=...). Exit status 1 when
a report is kept.
"""

import re
import sys
from collections import Counter

# Frames of Qt's own hand-off objects: where a queued call, a future's state, result or
# continuation, a promise, a wait condition or a thread-pool job is made. Code inlined from
# Qt's headers is named by its file as well, as the symbolizer often gives it a short name.
HAND_OFF_FUNCTION = re.compile(
    r"\binvokeMethod(Impl)?\b|QMetaObject12invokeMethod|QFunctorSlotObject|"
    r"QtPrivate::ContinuationWrapper|QtPrivate::Continuation<|QFuture<[^>]*>::then|"
    r"QFutureInterface|QPromise|QtPrivate::ResultStore|QtPrivate::ResultItem|"
    r"QWaitCondition|QThreadPool::start|QRunnable::create|"
    r"QtSharedPointer::ExternalRefCountData::getAndRef|DBWorker::run<|DBWorker::post")
HAND_OFF_FILE = re.compile(
    r"/QtCore/(qobjectdefs\.h|qobjectdefs_impl\.h|qfuture\.h|qfuture_impl\.h|"
    r"qfutureinterface\.h|qpromise\.h|qresultstore\.h|qwaitcondition\.h|qthreadpool\.h|"
    r"qrunnable\.h)(:\d+)?$"
    # The database worker's own wrapper of a job and its promise, which ride on Qt's queue.
    r"|(^|/)src/utils/database/db_worker\.h(:\d+)?$")


def hand_off_frame(frame):
    function, path = frame
    return bool(HAND_OFF_FUNCTION.search(function) or HAND_OFF_FILE.search(path))


def maker(frames):
    """The frame that made or freed a block: the first below the allocator and the standard
    library's own wrappers (std::function, shared pointers, allocators)."""
    for function, path in frames:
        if ALLOCATOR.search(function) or "libsanitizer" in path or "/usr/include/c++/" in path:
            continue
        return function, path
    return None


ALLOCATOR = re.compile(r"^(operator new|operator delete|malloc|free|realloc|calloc)\b")

# Code of the terminal: its sources and tests.
OWN_FILE = re.compile(r"(^|/)(src|tests)/")

FRAME = re.compile(r"^\s+#\d+ (.*?) (\S+)(?: \((\S+)\))?$")


def stacks(report):
    """(title, frames) for each stack of a report; frames are (function, file)."""
    result = []
    title = None
    frames = []
    for line in report.splitlines():
        match = FRAME.match(line)
        if match:
            frames.append((match.group(1), match.group(2)))
            continue
        if title is not None and frames:
            result.append((title, frames))
        title = line.strip()
        frames = []
    if title is not None and frames:
        result.append((title, frames))
    return result


def made_by_library(frames):
    """True when the access is made by code of a library (Qt, the C library) rather than by
    code compiled into the terminal: the first frame that is neither the sanitizer's own
    interceptor nor code inlined from a system header lies outside the terminal's files."""
    for function, path in frames:
        if path.startswith("/usr/include/") or "libsanitizer" in path:
            continue
        return not OWN_FILE.search(path)
    return True


def set_aside(report):
    """Why a report is about Qt's hand-off rather than the terminal's data, or None."""
    parts = stacks(report)
    accesses = [f for t, f in parts if re.match(r"(Previous )?(atomic )?(read|write)", t, re.I)]
    locations = [f for t, f in parts if t.startswith("Location is heap block")]
    # Only the code that made (or freed) the block decides: a value of the terminal made while
    # a queued call runs has that call further down its stack, and is kept.
    for frames in locations:
        made_by = maker(frames)
        if made_by and hand_off_frame(made_by):
            return "a hand-off object of Qt"
    # A freed block has no location: the making or the freeing of the object says what it is.
    for frames in accesses:
        made_by = maker(frames)
        if ALLOCATOR.search(frames[0][0]) and made_by and hand_off_frame(made_by):
            return "a hand-off object of Qt"
    # The library's own loads and stores are not seen by the sanitizer, only its calls to
    # memcpy, free and the like; such a call is ordered by the library's own locks.
    if any(made_by_library(f) for f in accesses):
        return "an access made inside Qt or the C library"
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
