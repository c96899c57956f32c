#!/usr/bin/env python3
"""The race checker keeps races on the terminal's data and sets aside Qt's own work.

tsan_reports.log holds five reports of a ThreadSanitizer run (GCC) of the storage tests against
the distribution's Qt: a queued call's slot object (ordered by Qt's own lock), a shared byte
array whose last reference Qt's network thread dropped and freed, and three real races of a
future's continuation that ran on the database worker: a global, the preferences' table, and a
text the continuation stored in that table (made while Qt's queued call ran, which lies further
down its stack), each written there while the GUI thread reads them.

tsan_qt_values.log holds the two reports (clang) of qt_value_race.cpp, a deliberate race on a
QString and a QByteArray member: the writer's accesses are Qt's realloc and malloc, seen only
from inside Qt, the reader's a copy in the program's own code.

tsan_event_loop.log holds two reports (clang) of the HTTP tests: an event-loop descriptor and an
event of Qt's, made on Qt's network thread and used by Qt's code on the GUI thread while a test
waits in the event loop.

tsan_worker_post.log holds two reports (clang) of the application tests: the database worker
posting a finished job into the GUI thread's posted-event list while the GUI thread posts to it,
once moving the list's entries and once growing the list.

tsan_wake_up.log holds one report (clang) of the storage tests: the GUI thread posting a job to
the database worker writes to the wake-up descriptor that the worker's event dispatcher made
when the thread started.

tsan_faults.log holds the five reports (clang) of tsan_faults.cpp, deliberate faults in code
under tests/: a data race on a global, a lock-order inversion of two mutexes, a thread that ended
and was never joined, and a signal handler that allocates (which also spoils errno).
tsan_faults_outside.log holds those of the same program built from a copy outside the project.

tsan_future_end.log holds three reports (clang) of the order tests: the database worker drops
the last reference to a finished future's promise, freeing its result, its result store's entry
and its state with their lock, after the GUI thread read the result under that lock; the
count that orders the two lies inside Qt.

tsan_own_memory.log holds three more reports of tsan_faults.cpp, races on blocks the program
allocated whose racing accesses have no frame of it, or only one whose name speaks of Qt: a
thread of its own running a function that takes a QPromise<int>& and writes a plain int it
allocated, a job of Qt's global pool filling a buffer of the program (std::fill_n), and two
threads of the program filling one buffer. tsan_own_memory_outside.log holds those of the copy
outside the project. tsan_segv.log holds the program's crash under the sanitizer, and
tsan_unsymbolized.log a race reported while the symbolizer was out of reach.

tsan_route_races.log holds the four reports of a real run of the ThreadSanitizer route with
tsan_route_races.cpp among the storage tests: a job on Qt's global pool appending to a QString
member that the test then grows, a job there filling a QByteArray through std::bind that the
test fills too, a job on a pool of the terminal's own appending to a QString, and a QThread
whose run() the terminal overrides appending to a QString that the test grows. Each job calls
Qt directly, so its own frame is missing from the stacks; the threads are Qt's names. The _usr
and _compiler_rt logs hold the reports of the same route's runs in checkouts at
/usr/local/src/quorvex and /tmp/compiler-rt-check/quorvex: the four races, Qt's ending of the
pools' and the thread's wait conditions, and in the second a read of the run() override's
member on the test's stack after QThread::wait() returned without a wait the sanitizer sees.

The fixtures were recorded in other checkouts (and the made-up frames below name /work/q): they
are read as if recorded in this one.
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "tsan_check.py")
FIXTURES = os.path.join(HERE, "fixtures")
FIXTURE = os.path.join(FIXTURES, "tsan_reports.log")
QT_VALUES = os.path.join(FIXTURES, "tsan_qt_values.log")
EVENT_LOOP = os.path.join(FIXTURES, "tsan_event_loop.log")
WORKER_POST = os.path.join(FIXTURES, "tsan_worker_post.log")
WAKE_UP = os.path.join(FIXTURES, "tsan_wake_up.log")
FUTURE_END = os.path.join(FIXTURES, "tsan_future_end.log")
FAULTS = os.path.join(FIXTURES, "tsan_faults.log")
FAULTS_OUTSIDE = os.path.join(FIXTURES, "tsan_faults_outside.log")
OWN_MEMORY = os.path.join(FIXTURES, "tsan_own_memory.log")
OWN_MEMORY_OUTSIDE = os.path.join(FIXTURES, "tsan_own_memory_outside.log")
SEGV = os.path.join(FIXTURES, "tsan_segv.log")
UNSYMBOLIZED = os.path.join(FIXTURES, "tsan_unsymbolized.log")
ROUTE_RACES = os.path.join(FIXTURES, "tsan_route_races.log")
ROUTE_RACES_USR = os.path.join(FIXTURES, "tsan_route_races_usr.log")
ROUTE_RACES_COMPILER_RT = os.path.join(FIXTURES, "tsan_route_races_compiler_rt.log")
USR_ROOT = "/usr/local/src/quorvex"
COMPILER_RT_ROOT = "/tmp/compiler-rt-check/quorvex"
sys.path.insert(0, os.path.dirname(SCRIPT))

import tsan_check  # noqa: E402

ROOT = tsan_check.DEFAULT_ROOT
CHECKOUT = tsan_check.Checkout(ROOT)
RECORDED_AT = ("/work/wt/tsanroute", "/work/wt/sanitizers", "/work/wt/checks",
               "/work/wt/tsancheck", "/work/q")


def at_root(text):
    """A report of another checkout of the terminal as if recorded in this one."""
    for root in RECORDED_AT:
        text = text.replace(root + "/", ROOT + "/")
    return text


def read(path):
    with open(path) as log:
        return log.read()


def reports(path=FIXTURE, moved=True):
    text = read(path)
    return [b for b in (at_root(text) if moved else text).split("==================\n")
            if "WARNING" in b]


def judge(report, checkout=CHECKOUT):
    return tsan_check.set_aside(at_root(report), checkout)


def check(*args):
    """The checker's run on the given logs (read as if recorded in this checkout) and options."""
    with tempfile.TemporaryDirectory() as folder:
        moved = []
        for index, arg in enumerate(args):
            if arg.endswith(".log") and os.path.isfile(arg):
                copy = os.path.join(folder, f"{index}.log")
                with open(copy, "w") as log:
                    log.write(at_root(read(arg)))
                arg = copy
            moved.append(arg)
        return subprocess.run([sys.executable, SCRIPT, "--root", ROOT, *moved],
                              capture_output=True, text=True)


# The end of a test binary's output as GoogleTest prints it.
PASSED = """[----------] Global test environment tear-down
[==========] 39 tests from 7 test suites ran. (1436 ms total)
[  PASSED  ] 39 tests.
"""
FAILED = """[----------] Global test environment tear-down
[==========] 39 tests from 7 test suites ran. (1436 ms total)
[  PASSED  ] 38 tests.
[  FAILED  ] 1 test, listed below:
[  FAILED  ] TradePoolTest.EveryLoadShowsTheIndicator

 1 FAILED TEST
"""
# The sanitizer ended the binary in a test: its own exit status, exitcode=0.
DIED = """[ RUN      ] TradePoolTest.EveryLoadShowsTheIndicator
ThreadSanitizer:DEADLYSIGNAL
"""
SKIPPED = """[==========] 39 tests from 7 test suites ran. (1436 ms total)
[  PASSED  ] 38 tests.
[  SKIPPED ] 1 test, listed below:
[  SKIPPED ] PeerServer.ProgramAnswers
"""
NONE_RAN = """[==========] 0 tests from 0 test suites ran. (0 ms total)
[  PASSED  ] 0 tests.
"""


# A race wholly inside the libraries: Qt's network thread frees what Qt's own code copied.
LIBRARY_ONLY = """WARNING: ThreadSanitizer: data race (pid=7)
  Write of size 8 at 0x7b0800056780 by thread T2:
    #0 free <null> (tests_http+0x51f2a) (BuildId: 0123abcd)
    #1 QArrayData::deallocate(QArrayData*, long long, long long) <null> (libQt6Core.so.6+0x1f7400)
    #2 <null> <null> (libQt6Network.so.6+0x51259)

  Previous read of size 8 at 0x7b0800056780 by main thread:
    #0 memcpy <null> (tests_http+0x4e1a0) (BuildId: 0123abcd)
    #1 QByteArray::append(QByteArray const&) <null> (libQt6Core.so.6+0x11a2c3)
    #2 QNetworkReplyHttpImpl::readData(char*, long long) <null> (libQt6Network.so.6+0x9a551)

SUMMARY: ThreadSanitizer: data race (/lib/x86_64-linux-gnu/libQt6Core.so.6+0x1f7400)
"""

# A block that a queued call made and that is freed by now (no location): the slot object that
# the database worker's posting made on the GUI thread, against an access on the worker thread
# given by each case of the hand-off test.
FREED_HAND_OFF = """WARNING: ThreadSanitizer: data race (pid=9)
  Write of size 8 at 0x7b0c000011f0 by thread T1:
{other}
  Previous write of size 8 at 0x7b0c000011f0 by main thread:
    #0 operator new(unsigned long) <null> (tests_app+0x269236) (BuildId: 0123abcd)
    #1 std::enable_if<...>::type QMetaObject::invokeMethod<std::function<void ()>>(QObject*, \
std::function<void ()>, Qt::ConnectionType, decltype (fp())*) \
/usr/include/x86_64-linux-gnu/qt6/QtCore/qobjectdefs.h:320:13 (tests_app+0x5b21c0)
    #2 DBWorker::post(std::function<void ()>) /work/q/src/utils/database/db_worker.cpp:39:5 \
(tests_app+0x5b2301)
    #3 main /work/q/tests/test_main.cpp:19:12 (tests_app+0x3f518e)

  Thread T1 'database' (tid=11, running) created by main thread at:
    #0 pthread_create <null> (tests_app+0x1e928d)

SUMMARY: ThreadSanitizer: data race (tests_app+0x269c0e) in operator delete
"""

# A thread of Qt's global pool writes a text that the GUI thread reads ({reader}). The pool's
# side is a job of the terminal's ({job}: below Qt's frame that called memcpy, the caller of the
# job's function that called Qt) or, with no frame below Qt's, Qt's own work.
POOL_WRITE = """WARNING: ThreadSanitizer: data race (pid=9)
  Write of size 8 at 0x7b0800001230 by thread T5:
    #0 memcpy <null> (tests_app+0x4e1a0) (BuildId: 0123abcd)
    #1 <null> <null> (libQt6Gui.so.6+0x3b0c20)
{job}
  Previous read of size 8 at 0x7b0800001230 by main thread:
{reader}    #2 main /work/q/tests/test_main.cpp:19:12 (tests_app+0x3f518e)

  Thread T5 'Thread (pooled)' (tid=15, running) created by main thread at:
    #0 pthread_create <null> (tests_app+0x1e928d)
    #1 QThread::start(QThread::Priority) <null> (libQt6Core.so.6+0x2540e3)
    #2 main /work/q/tests/test_main.cpp:19:12 (tests_app+0x3f518e)

SUMMARY: ThreadSanitizer: data race (tests_app+0x4e1a0) in memcpy
"""
JOB = ("    #2 std::_Function_handler<void (), MarketApi::getStockIndex()::$_1>::_M_invoke("
       "std::_Any_data const&) /usr/include/c++/12/bits/std_function.h:290:9 (tests_app+0x7a0b10)\n"
       "    #3 <null> <null> (libQt6Core.so.6+0x2596b6)\n")
READ_BY_TERMINAL = ("    #0 SplashState::fileStocks(RespStockIndex const&) "
                    "/work/q/src/pages/splash/splash_state.cpp:61:18 (tests_app+0x7c0a11)\n"
                    "    #1 SplashPage::redraw() /work/q/src/pages/splash/splash_page.cpp:30:5 "
                    "(tests_app+0x7c0b22)\n")
READ_BY_QT = ("    #0 memcpy <null> (tests_app+0x4e1a0) (BuildId: 0123abcd)\n"
              "    #1 QImage::copy(QRect const&) const <null> (libQt6Gui.so.6+0x3a0a10)\n")


class TsanCheckTest(unittest.TestCase):
    def test_each_report_is_judged_by_what_was_raced(self):
        handoff, library, global_value, preferences, stored_text = reports()
        self.assertEqual(judge(handoff), "a hand-off object of Qt")
        self.assertEqual(judge(library), "the last reference freed inside Qt")
        self.assertIsNone(judge(global_value))
        self.assertIsNone(judge(preferences))
        self.assertIsNone(judge(stored_text))

    def test_a_race_on_a_qt_value_of_the_terminal_is_kept(self):
        # Each report's first frames lie in Qt (its allocator, an inlined atomic): the program's
        # own frame further down is what counts.
        for report in reports(QT_VALUES):
            self.assertIsNone(judge(report), report)
        self.assertEqual(judge(LIBRARY_ONLY), "no frame of the terminal anywhere in the report")

    def test_qt_objects_used_by_qt_alone_on_one_thread_are_set_aside_whatever_its_name(self):
        descriptor, event = reports(EVENT_LOOP)
        self.assertEqual(judge(descriptor),
                         "the wake-up descriptor of a thread's event dispatcher")
        self.assertEqual(judge(event), "Qt's own work on Qt's own memory")
        # A slot of the terminal's between Qt and the wait changes nothing: the GUI thread's
        # access is still made by Qt's code, and the network thread's is Qt's alone.
        in_slot = event.replace(
            "    #2 testsupport::waitUntil",
            "    #2 HttpManager::onFinished() /work/q/src/utils/http/http_manager.cpp:90:5\n"
            "    #3 testsupport::waitUntil", 1)
        self.assertNotEqual(in_slot, event)
        cases = [
            (in_slot, "Qt's own work on Qt's own memory"),
            # A thread's name is no evidence either way.
            (in_slot.replace("'QNetworkAccessM'", "'database'"),
             "Qt's own work on Qt's own memory"),
            # A function of the build running below Qt's frame on the network thread (a job of
            # the terminal's there) makes it no longer Qt's own work.
            (in_slot.replace(
                "    #1 <null> <null> (libQt6Core.so.6+0x16b21c)",
                "    #1 <null> <null> (libQt6Core.so.6+0x16b21c)\n"
                "    #2 HttpManager::send(HttpManager::Call)::$_8::operator()() const "
                "/work/q/src/utils/http/http_manager.cpp:341:32 (tests_http+0x2a0000)", 1), None),
        ]
        for report, expected in cases:
            with self.subTest(expected=expected):
                self.assertEqual(judge(report), expected, report)

    def test_qt_work_that_the_terminal_called_on_both_threads_is_kept(self):
        # The database worker's posting into the GUI thread's event list, against the GUI
        # thread's own: Qt's copying on both threads, each below a call of the terminal's, on a
        # block Qt grew for a call of the terminal's. Nothing there tells Qt's list from a text
        # of the terminal's that two threads append to, so it is kept (the worker hides its
        # posting from the sanitizer instead).
        for report in reports(WORKER_POST):
            self.assertIn("'database'", report)
            self.assertIsNone(judge(report), report)

    def test_the_wake_up_descriptor_made_by_a_dispatcher_is_set_aside(self):
        (posting,) = reports(WAKE_UP)
        self.assertEqual(judge(posting), "the wake-up descriptor of a thread's event dispatcher")
        # The dispatcher's thread closes it when its loop ends.
        closed = posting.replace("    #0 eventfd <null> (tests_storage+0x1d383c)",
                                 "    #0 close <null> (tests_storage+0x1d383c)", 1)
        self.assertEqual(judge(closed), "the wake-up descriptor of a thread's event dispatcher")
        cases = [
            # Another thread closing the descriptor while one writes to it is a fault.
            closed.replace("Previous write of size 8 at 0x7ba000004040 by thread T1:",
                           "Previous write of size 8 at 0x7ba000004040 by thread T7:"),
            # A descriptor that the terminal's own code made is the terminal's.
            (posting.replace(
                "    #1 <null> <null> (libglib-2.0.so.0+0xa3ae6)",
                "    #1 Waker::Waker() /work/q/src/utils/waker.cpp:12:9 (tests_storage+0x2f0000)")),
        ]
        for report in cases:
            with self.subTest(report=report[:400]):
                self.assertNotEqual(report, posting)
                self.assertIsNone(judge(report))

    def test_a_freed_hand_off_block_is_set_aside_only_against_an_access_of_qt(self):
        cases = [
            # Qt frees the slot object after the call ran.
            ("    #0 operator delete(void*, unsigned long) <null> (tests_app+0x269c0e)\n"
             "    #1 <null> <null> (libQt6Core.so.6+0x123aa0)\n", "a hand-off object of Qt"),
            # The queued call runs its functor: the hand-off's own code from Qt's headers.
            ("    #0 std::_Function_base::_M_empty() const "
             "/usr/include/c++/12/bits/std_function.h:247:37 (tests_app+0x5b2400)\n"
             "    #1 QtPrivate::FunctorCall<QtPrivate::IndexesList<>, QtPrivate::List<>, void, "
             "std::function<void ()> >::call(std::function<void ()>&, void**) "
             "/usr/include/x86_64-linux-gnu/qt6/QtCore/qobjectdefs_impl.h:127:13 "
             "(tests_app+0x5b2410)\n", "a hand-off object of Qt"),
            # A value of the terminal made where the slot object was: the terminal's access.
            ("    #0 memcpy <null> (tests_app+0x4e1a0)\n"
             "    #1 SharedPrefs::set(QString const&, QVariant const&) "
             "/work/q/src/utils/shared_prefs/shared_prefs.cpp:88:5 (tests_app+0x6a0a10)\n",
             None),
            ("    #0 operator new(unsigned long) <null> (tests_app+0x269236)\n"
             "    #1 DBManager::getUser()::$_3::operator()(QSqlDatabase&) const "
             "/work/q/src/utils/database/db_manager.cpp:262:9 (tests_app+0x6b0a10)\n", None),
        ]
        for other, expected in cases:
            with self.subTest(other=other.splitlines()[-1]):
                report = FREED_HAND_OFF.format(other=other)
                self.assertEqual(judge(report), expected, report)

    def test_a_future_freed_by_its_last_reference_after_its_result_was_read_is_set_aside(self):
        result, entry, state = reports(FUTURE_END)
        for report in (result, entry, state):
            self.assertEqual(judge(report), "a hand-off object of Qt", report)
        # Read by the terminal's own code rather than through the future: kept.
        read_by_terminal = result.replace(
            "    #0 int QFuture<int>::result<int, void>() const "
            "/usr/include/x86_64-linux-gnu/qt6/QtCore/qfuture.h:308:14",
            "    #0 MainSessionFixture::peek(int const*) "
            f"{ROOT}/tests/pages/main/main_session_fixture.h:120:5", 1)
        self.assertNotEqual(read_by_terminal, result)
        self.assertIsNone(judge(read_by_terminal))

    def test_a_pool_thread_is_qt_s_own_only_while_it_runs_nothing_of_the_build(self):
        cases = [
            # A job of the terminal's: its caller's frame lies below Qt's.
            (JOB, READ_BY_QT, None),
            # Qt's own work (a painting job converting an image) read through Qt's code.
            ("", READ_BY_QT, "Qt's own work on Qt's own memory"),
            # ... but read by the terminal's own code: no evidence it is Qt's memory alone.
            ("", READ_BY_TERMINAL, None),
        ]
        for job, reader, expected in cases:
            with self.subTest(job=bool(job), reader=reader.split()[1]):
                self.assertEqual(judge(POOL_WRITE.format(job=job, reader=reader)), expected)

    def test_frames_of_both_compilers_are_read(self):
        cases = [
            ("main /work/q/tests/a.cpp:19:25 (tests_app+0xd4b21) (BuildId: 9434f1c2)",
             ("main", "/work/q/tests/a.cpp:19:25")),
            ("fetch_add /usr/bin/../lib/gcc/x86_64-linux-gnu/12/../../../../include/c++/12/"
             "bits/atomic_base.h:618:16 (tests_app+0xd5412)",
             ("fetch_add", "/usr/include/c++/12/bits/atomic_base.h:618:16")),
            ("<null> <null> (libstdc++.so.6+0xd44a2) (BuildId: 289ee39f)", ("<null>", "<null>")),
            ("DBWorker::post(std::function<void ()>) ../src/utils/database/db_worker.cpp:38",
             ("DBWorker::post(std::function<void ()>)", "../src/utils/database/db_worker.cpp:38")),
            ("free ../../../../src/libsanitizer/tsan/tsan_interceptors_posix.cpp:706",
             ("free", "../../../../src/libsanitizer/tsan/tsan_interceptors_posix.cpp:706")),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                frame = tsan_check.parse_frame(text)
                self.assertEqual(frame, expected)
        # GCC names the terminal's files from the build folder, and its runtime's sources from
        # its own: only the first lie inside the checkout.
        gcc = tsan_check.Checkout("/work/q", "/work/q/build")
        self.assertTrue(gcc.holds(tsan_check.parse_frame(cases[3][0])))
        self.assertFalse(gcc.holds(tsan_check.parse_frame(cases[4][0])))

    def test_every_kind_of_report_in_the_terminals_code_fails_the_run(self):
        kinds = ["data race", "lock-order-inversion (potential deadlock)", "thread leak",
                 "signal-unsafe call inside of a signal", "signal handler spoils errno"]
        own, outside = reports(FAULTS), reports(FAULTS_OUTSIDE)
        for kind, report, elsewhere in zip(kinds, own, outside, strict=True):
            with self.subTest(kind=kind):
                self.assertIn(f"WARNING: ThreadSanitizer: {kind} ", report)
                self.assertIsNone(judge(report))
                # The same report with no frame of the terminal in it is set aside.
                self.assertIn(f"WARNING: ThreadSanitizer: {kind} ", elsewhere)
                self.assertEqual(judge(elsewhere),
                                 "no frame of the terminal anywhere in the report")
        run = check(FAULTS)
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("kept: 5", run.stdout)
        run = check(FAULTS_OUTSIDE)
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertIn("kept: 0", run.stdout)

    def test_a_report_that_is_no_race_is_kept_by_a_frame_of_the_terminal_in_any_stack(self):
        # The inversion of the copy outside the project, with the terminal's frame only in the
        # second lock's stack, below the standard library's.
        inversion = reports(FAULTS_OUTSIDE)[1]
        lines = inversion.splitlines(keepends=True)
        last = max(i for i, line in enumerate(lines) if "/tmp/elsewhere/" in line)
        lines[last] = lines[last].replace("/tmp/elsewhere/tsan_faults.cpp",
                                          "/work/q/src/utils/prices/price_book.cpp")
        self.assertIsNone(judge("".join(lines)))
        # A leaked thread is judged by the stack that started it.
        leak = reports(FAULTS_OUTSIDE)[2].replace("/tmp/elsewhere/tsan_faults.cpp",
                                                  "/work/q/peer/peer_server.cpp")
        self.assertIsNone(judge(leak))

    def test_the_run_fails_and_prints_only_the_kept_races(self):
        run = check(FIXTURE)
        self.assertEqual(run.returncode, 1)
        self.assertIn("kept: 3", run.stdout)
        self.assertIn("Location is global 'g_written'", run.stdout)
        self.assertIn("SharedPrefs::get", run.stdout)
        self.assertNotIn("HttpManager::Call", run.stdout)

    def test_a_log_of_hand_offs_only_passes(self):
        handoff, library = reports()[:2]
        with tempfile.NamedTemporaryFile("w", suffix=".log", delete=False) as log:
            log.write("==================\n" + handoff + "==================\n" + library)
        try:
            run = check(log.name)
        finally:
            os.remove(log.name)
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertIn("kept: 0", run.stdout)


class OwnMemoryTest(unittest.TestCase):
    """Races on the terminal's own memory are kept whatever Qt's part in them."""

    def test_a_block_the_terminal_allocated_is_kept_however_it_was_raced(self):
        cases = ["a thread of its own handed a promise", "a job on Qt's global pool",
                 "two threads of its own filling one buffer"]
        own, outside = reports(OWN_MEMORY), reports(OWN_MEMORY_OUTSIDE)
        for case, report, elsewhere in zip(cases, own, outside, strict=True):
            with self.subTest(case=case):
                self.assertIsNone(judge(report), report)
                # Allocated and raced outside the project: nothing of the terminal.
                self.assertEqual(judge(elsewhere),
                                 "no frame of the terminal anywhere in the report")
        run = check(OWN_MEMORY)
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("kept: 3", run.stdout)

    def test_a_race_of_the_terminals_threads_on_a_global_is_kept(self):
        fillers = reports(OWN_MEMORY)[2]
        start = fillers.index("  Location is heap block")
        end = fillers.index("\n\n", start) + 1
        # The same two threads on a global: neither access has a frame of the terminal, the
        # threads' creation stacks have.
        on_global = (fillers[:start] + "  Location is global 'g_buffer' of size 256 at "
                     "0x7b4000000100 (tsan_faults+0x15097a8)\n" + fillers[end:])
        self.assertIsNone(judge(on_global))
        elsewhere = on_global.replace(f"{ROOT}/tests/tools/fixtures/tsan_faults.cpp",
                                      "/tmp/elsewhere/tsan_faults.cpp")
        self.assertNotIn(ROOT + "/", elsewhere)
        self.assertEqual(judge(elsewhere), "no frame of the terminal anywhere in the report")

    def test_qt_hand_offs_are_told_by_qt_frames_not_by_names(self):
        cases = [
            # A function of the terminal that takes a promise is no hand-off of Qt's.
            ("(anonymous namespace)::countInto(QPromise<int>&) "
             "/work/q/tests/tools/fixtures/tsan_faults.cpp:108:18 (tsan_faults+0xd602a)", False),
            ("DBWorker::queue(QObject*, std::function<void ()>) "
             "/work/q/src/utils/database/db_worker.cpp:47:17 (tests_app+0x15ebc15)", False),
            # Qt's compiled code, its name read without the terminal's types in it.
            ("QThreadPool::start(std::function<void ()>, int) <null> "
             "(libQt6Core.so.6+0x2596b6)", True),
            ("QArrayData::reallocateUnaligned(QArrayData*, void*, long long, long long, "
             "QArrayData::AllocationOption) <null> (libQt6Core.so.6+0x1f7367)", False),
            ("std::enable_if<is_invocable_r_v<void, Job>, bool>::type "
             "QMetaObject::invokeMethod<Job>(QObject*, Job, Qt::ConnectionType, decltype(fp0())*) "
             "<null> (libQt6Core.so.6+0x1f7367)", True),
            # Code inlined from Qt's headers, whatever its name.
            ("operator() /usr/include/x86_64-linux-gnu/qt6/QtCore/qfuture_impl.h:544:9 "
             "(tests_app+0x5b2400)", True),
            # Qt's own sources under "src/" (debugging information installed) are Qt's.
            ("QFutureInterfaceBase::reportFinished() ./src/corelib/thread/qfutureinterface.cpp:"
             "580:5 (libQt6Core.so.6+0x1a2b3c)", True),
        ]
        for text, hand_off in cases:
            with self.subTest(frame=text[:60]):
                frame = tsan_check.parse_frame(at_root(text))
                self.assertEqual(tsan_check.hand_off_frame(frame, CHECKOUT), hand_off)
                if frame.module.startswith("libQt6"):
                    self.assertFalse(CHECKOUT.holds(frame))


class RouteRacesTest(unittest.TestCase):
    """Races that the terminal's code makes through Qt's, from a real run of the route."""

    def test_each_race_is_kept_though_the_job_calls_qt_directly_on_a_thread_named_by_qt(self):
        races = reports(ROUTE_RACES)
        self.assertEqual(len(races), 4)
        for report in races:
            with self.subTest(report=report[:120]):
                self.assertRegex(report, r"Thread T\d+ '(Thread \(pooled\)|QThread)'")
                self.assertIsNone(judge(report), report)
        # The std::bind job's stack has no frame of the terminal: std::function's and std::bind's
        # templates below QByteArray::fill, then Qt's pool. The run() override's has only Qt.
        bound, thread = races[1], races[3]
        for report, title in ((bound, "Previous write"), (thread, "Previous write")):
            (job,) = [f for t, f in tsan_check.accesses(report) if t.startswith(title)]
            self.assertFalse(any(CHECKOUT.holds(f) for f in job))
        run = check(ROUTE_RACES)
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("kept: 4", run.stdout)
        # Only with nothing of the build running under Qt's frame is it Qt's own work.
        alone = re.sub(r"\n    #2 <null> <null> \(libQt6Core\.so\.6\+0x2592e4\)[^\n]*", "",
                       thread, count=1)
        self.assertNotEqual(alone, thread)
        self.assertEqual(judge(alone), "Qt's own work on Qt's own memory")

    def test_a_checkout_is_told_by_its_root_not_by_words_in_its_path(self):
        # The compiler-rt run also reports the run() override's read of its own member, on the
        # test's stack, after QThread::wait() returned without a wait the sanitizer sees.
        for path, root, races in ((ROUTE_RACES_USR, USR_ROOT, 4),
                                  (ROUTE_RACES_COMPILER_RT, COMPILER_RT_ROOT, 5)):
            here = tsan_check.Checkout(root)
            verdicts = []
            for report in reports(path, moved=False):
                with self.subTest(root=root, report=report[:120]):
                    self.assertIn(f"{root}/tests/test_main.cpp", report)
                    verdicts.append(tsan_check.set_aside(report, here))
                    # Another checkout's reports hold no frame of this one.
                    self.assertEqual(tsan_check.set_aside(report, CHECKOUT),
                                     "no frame of the terminal anywhere in the report")
            # The races; the rest is Qt's wait conditions of the pools and the thread, which Qt
            # ends.
            self.assertEqual(verdicts.count(None), races, root)
            self.assertEqual(set(verdicts) - {None}, {"a hand-off object of Qt"}, root)
        frames = [
            (f"{COMPILER_RT_ROOT}/src/a.cpp:3:1 (tests_app+0x10)", COMPILER_RT_ROOT, True),
            (f"{USR_ROOT}/tests/b.cpp:3:1 (tests_app+0x10)", USR_ROOT, True),
            # A folder beside the root whose name begins with the root's.
            (f"{USR_ROOT}-old/src/a.cpp:3:1 (tests_app+0x10)", USR_ROOT, False),
            # The standard library's headers, under /usr/ as the root is.
            ("/usr/include/c++/12/bits/std_function.h:290:9 (tests_app+0x10)", USR_ROOT, False),
            # A shared library built inside the checkout is no code of the executables.
            (f"{USR_ROOT}/build/x.cpp:1:1 (libplugin.so+0x10)", USR_ROOT, False),
            # A relative name in clang's report (the runtime's object file) is no source.
            ("tsan_interceptors_posix.cpp.o (tests_app+0x10)", USR_ROOT, False),
        ]
        for text, root, held in frames:
            with self.subTest(text=text):
                frame = tsan_check.parse_frame("f() " + text)
                self.assertEqual(tsan_check.Checkout(root).holds(frame), held)

    def test_the_root_must_be_a_folder(self):
        run = subprocess.run([sys.executable, SCRIPT, "--root", "/nonexistent/quorvex",
                              FAULTS], capture_output=True, text=True)
        self.assertEqual(run.returncode, 2, run.stdout)
        self.assertIn("no such folder", run.stderr)


class RunOutcomeTest(unittest.TestCase):
    """A run passes only when every binary ran all its tests to a pass and was symbolized."""

    def test_each_binary_must_run_all_its_tests_to_a_pass(self):
        cases = [
            (0, PASSED, None),
            (1, FAILED, "exit status 1; failed: TradePoolTest.EveryLoadShowsTheIndicator"),
            (0, DIED, "no test summary"),
            (0, "", "no test summary"),
            (139, DIED, "ended by signal 11"),
            (0, NONE_RAN, "ran no test"),
            (0, FAILED, "38 of 39 tests passed"),
            # A test that skips itself is not run, and no failure.
            (0, SKIPPED, None),
        ]
        for status, output, expected in cases:
            with self.subTest(status=status, output=output[-40:]):
                problem = tsan_check.judge_run(status, output)
                if expected is None:
                    self.assertIsNone(problem)
                else:
                    self.assertIn(expected, problem or "")

    def test_a_dead_binary_fails_the_run_though_it_exited_0_with_no_report_kept(self):
        with tempfile.TemporaryDirectory() as folder:
            passed = os.path.join(folder, "passed.out")
            died = os.path.join(folder, "died.out")
            with open(passed, "w") as out:
                out.write(PASSED)
            with open(died, "w") as out:
                out.write(DIED)
            run = check("--run", "tests_storage", "0", passed, FAULTS_OUTSIDE)
            self.assertEqual(run.returncode, 0, run.stdout)
            self.assertIn("runs failed: 0 of 1", run.stdout)
            run = check("--run", "tests_storage", "0", passed, "--run", "tests_order_entry", "0",
                        died, FAULTS_OUTSIDE)
            self.assertEqual(run.returncode, 1, run.stdout)
            self.assertIn("run tests_order_entry: FAILED, no test summary", run.stdout)
            self.assertIn("runs failed: 1 of 2", run.stdout)
            self.assertIn("kept: 0", run.stdout)
            # A binary whose output cannot be read is no pass either.
            run = check("--run", "tests_app", "0", os.path.join(folder, "missing.out"))
            self.assertEqual(run.returncode, 1, run.stdout)

    def test_a_crash_under_the_sanitizer_is_kept(self):
        run = check(SEGV)
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("ERROR: ThreadSanitizer: SEGV on unknown address", run.stdout)
        self.assertIn("tsan_faults.cpp", run.stdout)
        self.assertIn("kept: 1", run.stdout)
        # Its report sits after the warnings of the same run.
        with tempfile.NamedTemporaryFile("w", suffix=".log", delete=False) as log:
            log.write(read(FAULTS_OUTSIDE) + read(SEGV))
        try:
            run = check(log.name)
        finally:
            os.remove(log.name)
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("kept: 1", run.stdout)

    def test_unsymbolized_reports_fail_the_run(self):
        run = check(UNSYMBOLIZED)
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("unsymbolized: 1", run.stdout)
        # The runtime's own warnings about the symbolizer are kept as well; without them (no
        # symbolizer installed at all) the bare frames alone fail the run.
        self.assertIn("invalid path to external symbolizer", run.stdout)
        (bare,) = [r for r in reports(UNSYMBOLIZED) if "WARNING: ThreadSanitizer" in r]
        with tempfile.NamedTemporaryFile("w", suffix=".log", delete=False) as log:
            log.write("==================\n" + bare)
        try:
            run = check(log.name)
        finally:
            os.remove(log.name)
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("unsymbolized: 1", run.stdout)
        self.assertIn("kept: 0", run.stdout)
        # Library frames without symbols are no sign of a missing symbolizer.
        for path in (OWN_MEMORY, EVENT_LOOP, WORKER_POST, WAKE_UP, QT_VALUES, FAULTS, ROUTE_RACES):
            for report in reports(path):
                self.assertFalse(tsan_check.unsymbolized(report), report[:200])


if __name__ == "__main__":
    unittest.main()
