#include "pages/main/main_logic.h"

#include <QKeyEvent>
#include <QPointer>
#include <QNetworkInformation>
#include <cmath>

#include "common/color/qx_color_config.h"
#include "common/image/qx_theme_image.h"
#include "kit/overlay.h"
#include "utils/common/app_tool.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translate.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

MainLogic::MainLogic(QObject *parent) : kit::Logic(parent)
{
    m_sockets = { [] { MQSocketManager::instance()->disconnect(); },
                  [] { SocketManager::instance()->closeSocket(); },
                  [] { MQSocketManager::instance()->reconnect(); },
                  [] { SocketManager::instance()->reconnect(); } };
    buildRailAndNetworkButtons();
    const QxColorConfig colors;
    const QxThemeImage &images = QxThemeImage::instance();
    m_state.orderBtn.title = tr_("下单");
    m_state.orderBtn.color = colors.color09;
    m_state.orderBtn.value = QStringLiteral("order");
    m_state.orderBtn.image = QStringLiteral("assets/images/btn_icon_order.png");
    m_state.orderBtn.imageWidth = 16;
    m_state.messageBtn.title = tr_("消息");
    m_state.messageBtn.image = images.configImage(QStringLiteral("nav_icon_news"));
    m_state.messageBtn.selectedImage = images.configImage(QStringLiteral("nav_icon_news_selected"));
    m_state.messageBtn.hoverImage = images.configImage(QStringLiteral("nav_icon_news_hover"));
    m_state.messageBtn.selectedHoverImage = images.configImage(QStringLiteral("nav_icon_news_selected"));
    m_state.messageBtn.imageWidth = 20;
}

void MainLogic::buildRailAndNetworkButtons()
{
    const QxColorConfig colors;
    const QxThemeImage &images = QxThemeImage::instance();
    static const char *titles[] = { "行情", "自选", "个股", "交易", "我的" };
    static const char *icons[] = { "nav_icon_quotation", "nav_icon_optional",
                                   "nav_icon_individualstocks", "nav_icon_transaction", "nav_icon_my" };
    m_state.itemList.clear();
    for (int i = 0; i < 5; ++i) {
        BtnInfo item;
        item.title = tr_(titles[i]);
        item.image = images.configImage(QString::fromLatin1(icons[i]));
        item.selectedImage = images.configImage(QString::fromLatin1(icons[i]) + QStringLiteral("_selected"));
        item.imageWidth = 30;
        m_state.itemList.append(item);
    }
    BtnInfo connected;
    connected.title = tr_("已连接");
    connected.color = colors.color11;
    connected.value = QStringLiteral("networkConnected");
    connected.image = QStringLiteral("assets/images/btn_icon_network_connected.png");
    connected.imageWidth = 16;
    BtnInfo error = connected;
    error.title = tr_("网络异常");
    error.value = QStringLiteral("networkError");
    error.image = QStringLiteral("assets/images/btn_icon_network_error.png");
    m_state.networkConnectedBtn = connected;
    m_state.networkErrorBtn = error;
}

void MainLogic::changeTheme()
{
    buildRailAndNetworkButtons();
    update();
}

void MainLogic::changeLanguage()
{
    buildRailAndNetworkButtons();
    m_state.orderBtn.title = tr_("下单");
    update();
}

MainLogic::~MainLogic() = default;

void MainLogic::onInit()
{
    SharedPrefs::set(PrefKeys::isRunning, true);
    m_state.reconnect = true;
    startConnectivityWatch();
    listen<EventJumpPageView>(eventbus(), [this](const EventJumpPageView &e) { switchTap(e.page); });
    listen<EventNight>(eventbus(), [this](const EventNight &) { changeTheme(); });
    listen<EventLanguage>(eventbus(), [this](const EventLanguage &) { changeLanguage(); });
    listen<EventMessageRefresh>(eventbus(), [this](const EventMessageRefresh &) {
        m_state.showMessageDot = true;
        update({ QStringLiteral("message_btn") });
    });
}

void MainLogic::onClose()
{
    cancelSubscriptions();
}

void MainLogic::switchTap(int index)
{
    if (index < 0 || index >= kPageCount)
        return;
    if (index == m_state.currentPage)
        eventbus().fire(EventPageViewChange{ double(index), true });
    m_state.selectedIndex = index;
    jumpTo(index);
    update({ QStringLiteral("rail") });
    if (m_state.messageBtn.isSelected) {
        m_state.messageBtn.isSelected = false;
        update({ QStringLiteral("message_btn") });
    }
}

void MainLogic::messageBtnClick()
{
    m_state.messageBtn.isSelected = true;
    jumpTo(kMessagePage);
    update({ QStringLiteral("message_btn") });
}

void MainLogic::jumpTo(int page)
{
    if (page == m_state.currentPage)
        return; // the view does not move, so nothing is announced
    m_state.currentPage = page;
    eventbus().fire(EventPageViewChange{ double(page), false });
    emit pageRequested(page);
}

void MainLogic::onKey(const QKeyEvent &event)
{
    eventbus().fire(EventKeyBoard{ event.type(), event.key(), event.modifiers(), event.text(),
                                   event.isAutoRepeat() });
    if (event.type() != QEvent::KeyPress || event.key() != Qt::Key_F6)
        return;
    if (auto *overlay = kit::Overlay::instance()) {
        overlay->closePopup();
        // At most two dialogs; the loading indicator of a running request stays.
        overlay->closeTop();
        overlay->closeTop();
    }
    eventbus().fire(EventJumpPageView{ 1 });
}

void MainLogic::updateNetwork(const QStringList &results)
{
    if (results.contains(QStringLiteral("none"))) {
        disConnect();
        m_state.networkError = true;
    } else {
        m_state.networkError = false;
        reConnect();
    }
    update({ QStringLiteral("network") });
}

void MainLogic::disConnect()
{
    if (!m_state.reconnect)
        return;
    if (m_sockets.disconnectQuotes)
        m_sockets.disconnectQuotes();
    if (m_sockets.closeTrading)
        m_sockets.closeTrading();
    m_state.reconnect = false;
}

void MainLogic::reConnect()
{
    if (m_state.reconnect)
        return;
    if (m_sockets.reconnectQuotes)
        m_sockets.reconnectQuotes();
    if (m_sockets.reconnectTrading)
        m_sockets.reconnectTrading();
    m_state.reconnect = true;
}

void MainLogic::startConnectivityWatch()
{
    // Without a reachability backend the network counts as reachable.
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    auto *info = QNetworkInformation::instance();
    if (!info) {
        updateNetwork({ QStringLiteral("other") });
        return;
    }
    const auto apply = [this](QNetworkInformation::Reachability r) {
        updateNetwork({ r == QNetworkInformation::Reachability::Disconnected
                                ? QStringLiteral("none")
                                : QStringLiteral("other") });
    };
    apply(info->reachability());
    connect(info, &QNetworkInformation::reachabilityChanged, this, apply);
}

QSizeF MainLogic::windowSizeFor(QSizeF logical, std::optional<double> scale)
{
    if (!scale || logical.isEmpty())
        return QSizeF(1366, 800);
    const double s = *scale;
    if (std::fabs(logical.width() * s - 1366) < 2)
        return QSizeF(1366, 720);
    const double f = s >= 1.5 ? 0.95 : 0.88;
    return QSizeF(std::min(logical.width() * f, 2880.0), std::min(logical.height() * 0.926, 1540.0));
}

void MainLogic::order()
{
    AppTool().isAccountFreeze([self = QPointer<MainLogic>(this)](bool frozen) {
        if (!self)
            return;
        if (frozen)
            AppTool().showFreezeTips();
        else
            emit self->quickOrderRequested();
    });
}

void MainLogic::setting()
{
    emit settingRequested();
}

void MainLogic::onStockDoubleClick(const std::shared_ptr<StockInfo> &stock)
{
    eventbus().fire(EventChooseStock{ stock, false, true });
    eventbus().fire(EventJumpPageView{ 2 });
}
