#include "my_app.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "kit/router.h"
#include "router/qx_router.h"
#include "utils/shared_prefs/sp_util.h"

MyApp::MyApp(QObject *parent) : QObject(parent) { }

MyApp::~MyApp()
{
    // Pages go first, so that their controllers are removed while the kit still stands.
    delete m_window;
    kit::Registry::instance().clear();
}

void MyApp::build()
{
    SPUtil::instance(); // starts loading the preferences
    m_window = new QWidget(nullptr, Qt::FramelessWindowHint | Qt::Window);
    m_window->setObjectName(QStringLiteral("QuorvexWindow"));
    auto *layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_host = new QStackedWidget(m_window);
    layout->addWidget(m_host);
    m_overlay = new kit::Overlay(m_window);
    m_router = new kit::Router(m_host, this);
    m_router->setRoutes(QxRouter::getPages());
    m_router->push(QStringLiteral("/"));
}

void MyApp::onWindowReady()
{
    m_window->setMinimumSize(kMinWidth, kMinHeight);
    m_window->resize(kMinWidth, kMinHeight);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        m_window->move(area.center() - QPoint(kMinWidth / 2, kMinHeight / 2));
    }
    m_window->setWindowTitle(QStringLiteral("Quorvex"));
    m_window->show();
}
