#pragma once
// The main window after login: title bar, navigation rail, the page view of six pages and the
// bottom bar with the index quotes, the quick-order button and the network state.

#include <QPointer>
#include <QWidget>

#include "kit/registry.h"
#include "pages/main/main_logic.h"

class QStackedWidget;
class QLabel;
class QToolButton;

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

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildRail();
    QWidget *buildBottomBar();
    void redrawRail();
    void redrawNetwork();

    kit::Registered<MainLogic> m_logic{ this };
    QStackedWidget *m_pageView = nullptr;
    QList<QToolButton *> m_railButtons;
    QLabel *m_networkLabel = nullptr;
    kit::KeyHook *m_keyHook = nullptr;
};
