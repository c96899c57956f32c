#pragma once
// Controller of the main window: page switching, the keyboard shortcut, connectivity and the
// window size on entry.

#include <QSizeF>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "kit/logic.h"
#include "pages/main/main_state.h"

class QKeyEvent;

class MainLogic : public kit::Logic
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 6;
    static constexpr int kMessagePage = 5;

    // How the window reaches the two sockets; set by whoever owns them.
    struct Sockets
    {
        std::function<void()> disconnectQuotes;
        std::function<void()> closeTrading;
        std::function<void()> reconnectQuotes;
        std::function<void()> reconnectTrading;
    };

    explicit MainLogic(QObject *parent = nullptr);
    ~MainLogic() override;

    MainState &state() { return m_state; }

    void onInit() override;
    void onClose() override;

    void setSockets(Sockets sockets) { m_sockets = std::move(sockets); }

    // Rail choice or a jump event.
    void switchTap(int index);
    // The message button of the title bar: shows page 5 and keeps the rail as it is.
    void messageBtnClick();

    // Every key event of the window, before the focused widget sees it; never consumes it.
    void onKey(const QKeyEvent &event);

    // Applies a reachability report: "none" closes the sockets, anything else reconnects them.
    void updateNetwork(const QStringList &results);
    void reConnect();
    void disConnect();

    // Rebuilds the theme-dependent buttons (EventNight) and the translated ones (EventLanguage).
    void changeTheme();
    void changeLanguage();

    // Window size for a primary display of `logical` size and scale factor `scale`.
    static QSizeF windowSizeFor(QSizeF logical, std::optional<double> scale);

    // Bottom-bar order button: the quick-order dialog, unless the account is frozen.
    void order();
    // Rail settings button.
    void setting();
    // A tap on an index quote: the stock page shows that index.
    void onStockDoubleClick(const std::shared_ptr<StockInfo> &stock);

signals:
    // The view should show `page` (the page view follows the controller).
    void pageRequested(int page);
    void settingRequested();
    void quickOrderRequested();

private:
    void buildRailAndNetworkButtons();
    void jumpTo(int page);
    void startConnectivityWatch();

    MainState m_state;
    Sockets m_sockets;
};
