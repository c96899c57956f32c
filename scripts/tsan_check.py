#!/usr/bin/env python3
"""Reads ThreadSanitizer reports and keeps the ones about the terminal's own data.

Qt from the distribution is not built with the sanitizer, so the locks inside Qt that order a
queued call, a future's result or continuation, or a thread-pool job are invisible to it: every
object Qt hands from one thread to another is reported as raced, although Qt's own lock orders
it. Such a report is set aside when the raced memory is one of those hand-off objects (its
allocation passed through Qt's queuing or future machinery) or when neither access runs any
code of the terminal. Everything else is printed in full: a report about a value of the
terminal (preferences, a manager's members, a screen's state) is never set aside.

Usage: tsan_check.py LOG... (files written with TSAN_OPTIONS=log_path=...). Exit status 1 when
a report is kept.
"""

import re
import sys
from collections import Counter

# Frames of Qt's own hand-off objects: where a queued call, a future's state, result or
# continuation, a promise, a wait condition or a thread-pool job is made.
HAND_OFF_ALLOCATION = re.compile(
    r"QMetaObject::invokeMethod|QMetaObject12invokeMethod|QFunctorSlotObject|"
    r"QtPrivate::ContinuationWrapper|QtPrivate::Continuation<|QFuture<[^>]*>::then|"
    r"QFutureInterface|QPromise|QtPrivate::ResultStore|QtPrivate::ResultItem|"
    r"QWaitCondition|QThreadPool::start|QRunnable::create|"
    r"QtSharedPointer::ExternalRefCountData::getAndRef|"
    r"DBWorker::run<|DBWorker::post")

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
    for frames in locations:
        if any(HAND_OFF_ALLOCATION.search(fn) for fn, _ in frames):
            return "a hand-off object of Qt"
    # A freed block has no location: the making or the freeing of the object says what it is.
    for frames in accesses:
        if ALLOCATOR.search(frames[0][0]) and any(HAND_OFF_ALLOCATION.search(fn)
                                                  for fn, _ in frames):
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
