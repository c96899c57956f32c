#pragma once
// The main window after login: title bar, navigation rail, the page view of six pages and the
// bottom bar with the index quotes, the quick-order button and the network state.

#include <QPointer>
#include <QWidget>

#include "kit/registry.h"
#include "pages/main/main_logic.h"

class QStackedWidget;
class IndexBar;
class SideNavigation;
class WindowButtons;
class QxClickImageAndTitleBtn;
class PeriodicReviewDialog;

namespace kit {
class KeyHook;
}

class MainPage : public QWidget
{
    Q_OBJECT
public:
    explicit MainPage(QWidget *parent = nullptr);
    ~MainPage() override;

    MainLogic *logic() const { return m_logic.get(); }
    QStackedWidget *pageView() const { return m_pageView; }
    WindowButtons *titleBar() const { return m_titleBar; }
    SideNavigation *rail() const { return m_rail; }
    IndexBar *indexBar() const { return m_indexBar; }
    QxClickImageAndTitleBtn *networkButton() const { return m_networkButton; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildBottomBar();
    void redrawAll();
    void redrawNetwork();
    void showSettings();
    void showQuickOrder();
    void applyWindowSize(QSizeF size);

    kit::Registered<MainLogic> m_logic { this };
    WindowButtons *m_titleBar = nullptr;
    SideNavigation *m_rail = nullptr;
    QStackedWidget *m_pageView = nullptr;
    IndexBar *m_indexBar = nullptr;
    QxClickImageAndTitleBtn *m_orderButton = nullptr;
    QxClickImageAndTitleBtn *m_networkButton = nullptr;
    kit::KeyHook *m_keyHook = nullptr;
    QPointer<QWidget> m_watchedWindow;
    // The periodic review on show, closed once its one-click update succeeds.
    QPointer<PeriodicReviewDialog> m_review;
};
