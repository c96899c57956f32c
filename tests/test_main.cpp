// Runs the GoogleTest suites inside a QApplication (widgets need one; offscreen in ctest).
#include <QApplication>
#include <gtest/gtest.h>

#include "kit/confirm_guard.h"
#include "test_support.h"

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("QuorvexTest"));
    QApplication::setApplicationName(QStringLiteral("QuorvexTest"));
    testing::InitGoogleTest(&argc, argv);
    testsupport::useTestStores();
    // Tests click a confirmation the moment it shows; the guard tests lengthen the moment.
    kit::ConfirmGuard::setQuietMs(0);
    return RUN_ALL_TESTS();
}
