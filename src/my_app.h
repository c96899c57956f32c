#pragma once
// The application object: the one frameless top-level window, its route stack, the overlay
// host and the settings that hold for the whole interface.

#include <QObject>
#include <QPointer>
#include <QWidget>

class QStackedWidget;
namespace kit {
class Overlay;
class Router;
}

class MyApp : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMinWidth = 620;
    static constexpr int kMinHeight = 420;

    explicit MyApp(QObject *parent = nullptr);
    ~MyApp() override;

    // Builds the window, the route stack on the initial route "/" and the overlay host.
    void build();
    // Window-ready: minimum size, size, centre, title, show.
    void onWindowReady();

    QWidget *window() const { return m_window; }
    kit::Router *router() const { return m_router; }
    kit::Overlay *overlay() const { return m_overlay; }

private:
    QPointer<QWidget> m_window;
    QStackedWidget *m_host = nullptr;
    kit::Router *m_router = nullptr;
    kit::Overlay *m_overlay = nullptr;
};
