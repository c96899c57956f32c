/*
 * Creates the application, builds the interface and runs the event loop.
 */
#include <QApplication>
#include <QTimer>

#include "my_app.h"

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvex"));
    QApplication::setApplicationName(QStringLiteral("Quorvex"));

    MyApp app;
    app.build();
    // Runs once the loop has started, after build() has created the window it shows.
    QTimer::singleShot(0, &app, [&app] { app.onWindowReady(); });
    return application.exec();
}
