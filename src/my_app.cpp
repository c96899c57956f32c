#include "my_app.h"

#include "services/api/market_api.h"

#include <QApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/tool/theme_utils.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "kit/router.h"
#include "kit/window_geometry.h"
#include "router/qx_router.h"
#include "services/api/market_api.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/http/message_scrubber.h"
#include "utils/http/session_closer.h"
#include "utils/shared_prefs/sp_util.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/messages.h"

MyApp::MyApp(QObject *parent)
    : QObject(parent)
{ }

MyApp::~MyApp()
{
    // Pages go first, so that their controllers are removed while the kit still stands.
    delete m_window;
    kit::Registry::instance().clear();
}

void MyApp::build()
{
    // Qt's own warnings may quote an address that carries the session: they pass through the
    // scrubber like every other line.
    MessageScrubber::install();
    SPUtil::instance(); // starts loading the preferences
    // A broker-sized instrument list takes a while to read: it is read while the splash is
    // built and the server configuration fetched.
    MarketApi::readStockCacheAhead();
    // Theme mode and data from the stored choice; the stored language from the first frame on
    // (Chinese unless English was chosen), whatever the machine's locale.
    ThemeUtils::applyStored();
    Messages::instance()->applyStoredLanguage();
    // The account-frozen check reads the logged-in user's row of the local database.
    AppTool::setAccountStateSource(&DBManager::userAccountState);
    // A session ended by the server (an expiry answer to any request) or by a log-out ends both
    // sockets' sessions (connection, subscriptions, waiting refreshes), so the next login
    // starts both afresh.
    SessionCloser::setTradeSocketCloser([] { SocketManager::instance()->endSession(); });
    SessionCloser::setQuoteSocketDisconnector([] { MQSocketManager::instance()->endSession(); });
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
    kit::resizeCentred(m_window, QSize(kMinWidth, kMinHeight));
    m_window->setWindowTitle(QStringLiteral("Quorvex"));
    m_window->show();
}
