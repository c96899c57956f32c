#include "pages/main/main_logic.h"

#include <QKeyEvent>
#include <QNetworkInformation>
#include <cmath>

#include "kit/overlay.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

MainLogic::MainLogic(QObject *parent) : kit::Logic(parent) { }

MainLogic::~MainLogic() = default;

void MainLogic::onInit()
{
    SharedPrefs::set(PrefKeys::isRunning, true);
    m_state.reconnect = true;
    startConnectivityWatch();
    listen<EventJumpPageView>(eventbus(), [this](const EventJumpPageView &e) { switchTap(e.page); });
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
    if (m_state.messageSelected) {
        m_state.messageSelected = false;
        update({ QStringLiteral("message_btn") });
    }
}

void MainLogic::messageBtnClick()
{
    m_state.messageSelected = true;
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
