#pragma once
// Helpers shared by every test executable.

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <functional>

class QImage;
class QWidget;

namespace testsupport {

// In-memory preferences and credential store; no test touches the user's real settings.
void useTestStores();

// The one ceiling of a wait for a condition. A condition normally holds at once or within a
// few turns of the event loop; the ceiling only ends a failing run, so it is generous enough
// for a sanitizer build on a loaded machine.
constexpr int kWaitCeilingMs = 30000;

// Runs the event loop until `done` holds or `timeoutMs` passes; returns `done()`. A sanitizer
// build gets several times as long.
bool waitUntil(const std::function<bool()> &done, int timeoutMs = kWaitCeilingMs);

// `ms` as long as a sanitizer build needs for the same work (ms itself in a plain build): for
// the time limits the tests give the terminal, such as its request timeouts.
int scaledMs(int ms);

// A sanitizer build: its allocator keeps freed blocks aside for a while and adds its own
// bookkeeping, so the process's resident size says nothing about the terminal's own bound.
bool sanitizerBuild();

// Sets the terminal's clock running from `start` at the wall clock's pace (put it back with
// kit::Clock::setSource({})).
void runClockFrom(const QDateTime &start);

// Runs the event loop until the widgets under `root` (itself included) have settled: every
// posted layout request and deferred show has run and a further turn of the event loop changes
// no widget's geometry or visibility. Read a geometry or take a picture after it.
bool settleLayout(QWidget *root);

// "VmRSS" or "VmHWM" (with the colon) of this process, in bytes (-1 when the system does not say).
qint64 memoryFigure(const char *name);
// Starts the peak resident size ("VmHWM") over from the present size; false when the system
// cannot.
bool resetPeak();

// Runs the event loop for `ms`, in every build alike: the window in which something must not
// happen, or that a debounce or a rate limit is measured against.
void pause(int ms);

// Lets every queued event run (deferred bus deliveries, coalesced redraws, deleteLater).
void drainEvents(int rounds = 3);

// The share of pixels of two grabs of one size that differ by more than anti-aliasing does
// (over 24 in some channel); 1 when the sizes differ or a grab is empty.
double differingShare(const QImage &a, const QImage &b);

} // namespace testsupport
