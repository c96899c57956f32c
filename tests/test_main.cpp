// Runs the GoogleTest suites inside a QApplication (widgets need one; offscreen in ctest).
#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>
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
    // Tests click a confirmation the moment it shows; the guard tests lengthen the moment.
    kit::ConfirmGuard::setQuietMs(0);
    return RUN_ALL_TESTS();
}
