// Runs the GoogleTest suites inside a QApplication (widgets need one; offscreen in ctest).
#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QWindow>
#include <gtest/gtest.h>
#include <algorithm>
#include <ctime>
#include <optional>

#include "kit/confirm_guard.h"
#include "test_support.h"

namespace {

// Puts the time zone back after every test and every suite, as the test found it: a fixture or
// a suite that pins Hong Kong time for its days and trading sessions would otherwise leave the
// following tests of the process on that zone.
class TimeZoneKeeper : public testing::EmptyTestEventListener
{
    using Zone = std::optional<QByteArray>;

    void OnTestSuiteStart(const testing::TestSuite &) override { m_suite = current(); }
    void OnTestSuiteEnd(const testing::TestSuite &) override { restore(m_suite); }
    void OnTestStart(const testing::TestInfo &) override { m_test = current(); }
    void OnTestEnd(const testing::TestInfo &) override { restore(m_test); }

    static Zone current()
    {
        return qEnvironmentVariableIsSet("TZ") ? Zone(qgetenv("TZ")) : std::nullopt;
    }
    static void restore(const Zone &zone)
    {
        if (current() == zone)
            return;
        if (zone)
            qputenv("TZ", *zone);
        else
            qunsetenv("TZ");
        tzset();
    }

    Zone m_suite;
    Zone m_test;
};

// QTest stamps its key events with the millisecond they were made, so a release and the next
// press of a key often share one; from a keyboard such a pair is a held key's repeat (HeldKeys).
// Keys QTest types into a window (no native scan code) are stamped strictly later than the last
// key instead, as a keyboard would; keys a test built with a scan code keep their own stamps.
class TypedKeyClock : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            || !qobject_cast<QWindow *>(watched))
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->nativeScanCode() == 0 && key->timestamp() <= m_last)
            key->setTimestamp(m_last + 1);
        m_last = std::max(m_last, key->timestamp());
        return false;
    }

private:
    quint64 m_last = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QuorvexTest"));
    QApplication::setApplicationName(QStringLiteral("QuorvexTest"));
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new TimeZoneKeeper);
    testsupport::useTestStores();
    TypedKeyClock typedKeys;
    app.installEventFilter(&typedKeys);
    // Tests click a confirmation the moment it shows; the guard tests lengthen the moment.
    kit::ConfirmGuard::setQuietMs(0);
    return RUN_ALL_TESTS();
}
