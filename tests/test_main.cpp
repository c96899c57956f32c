// Runs the GoogleTest suites inside a QApplication (widgets need one; offscreen in ctest).
#include <QApplication>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
