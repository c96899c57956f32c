#!/usr/bin/env python3
"""The race report filter keeps races on the terminal's data and sets aside Qt's hand-offs.

The fixture holds five reports of a ThreadSanitizer run of the storage tests against the
distribution's Qt: a queued call's slot object (ordered by Qt's own lock), a shared byte
array freed inside Qt's network thread, and three real races of a future's continuation that
ran on the database worker: a global, the preferences' table, and a text the continuation
stored in that table (made while Qt's queued call ran, which lies further down its stack),
each written there while the GUI thread reads them.
"""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "tsan_check.py")
FIXTURE = os.path.join(HERE, "fixtures", "tsan_reports.log")
sys.path.insert(0, os.path.dirname(SCRIPT))

import tsan_check  # noqa: E402


def reports():
    with open(FIXTURE) as log:
        return [b for b in log.read().split("==================\n") if "WARNING" in b]


class TsanCheckTest(unittest.TestCase):
    def test_each_report_is_judged_by_what_was_raced(self):
        handoff, library, global_value, preferences, stored_text = reports()
        self.assertEqual(tsan_check.set_aside(handoff), "a hand-off object of Qt")
        self.assertEqual(tsan_check.set_aside(library),
                         "an access made inside Qt or the C library")
        self.assertIsNone(tsan_check.set_aside(global_value))
        self.assertIsNone(tsan_check.set_aside(preferences))
        self.assertIsNone(tsan_check.set_aside(stored_text))

    def test_the_run_fails_and_prints_only_the_kept_races(self):
        run = subprocess.run([sys.executable, SCRIPT, FIXTURE], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn("kept: 3", run.stdout)
        self.assertIn("Location is global 'g_written'", run.stdout)
        self.assertIn("SharedPrefs::get", run.stdout)
        self.assertNotIn("HttpManager::Call", run.stdout)

    def test_a_log_of_hand_offs_only_passes(self):
        handoff, library = reports()[:2]
        only = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"tsan_handoff_{os.getpid()}.log")
        with open(only, "w") as log:
            log.write("==================\n" + handoff + "==================\n" + library)
        try:
            run = subprocess.run([sys.executable, SCRIPT, only], capture_output=True, text=True)
        finally:
            os.remove(only)
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertIn("kept: 0", run.stdout)


if __name__ == "__main__":
    unittest.main()
