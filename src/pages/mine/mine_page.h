#pragma once
// View of the mine tab: the account panel and the financing panel on top (60 % of the window
// height), then the sub-tabs capital flow, financing records and bank cards. Each sub-tab
// page is built the first time it is shown and kept afterwards.

#include <QPointer>
#include <QWidget>

#include "kit/registry.h"
#include "pages/mine/mine_logic.h"

class ButtonSwitchPage;
class KeepAlivePage;
class MyAccountPage;
class QStackedWidget;

class MinePage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFinanceWidth = 400;
    static constexpr double kTopShare = 0.6;

    explicit MinePage(QWidget *parent = nullptr);

    MineLogic *logic() const { return m_logic.get(); }
    MyAccountPage *accountPanel() const { return m_account; }
    QWidget *topRow() const { return m_top; }
    ButtonSwitchPage *tabSwitch() const { return m_switch; }
    QStackedWidget *pageView() const { return m_pages; }
    // The page of sub-tab `index`; null until it was first shown.
    QWidget *subPage(int index) const;

    // The blocks of the other money screens.
    static QWidget *makeFinanceApplyPage(QWidget *parent);
    static QWidget *makeCapitalFlowPage(QWidget *parent);
    static QWidget *makeFinanceRecordPage(QWidget *parent);
    static QWidget *makeBankCardPage(QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ensurePage(int index);
    void showList();
    void fitTopRow();
    void applyTheme();

    kit::Registered<MineLogic> m_logic { this };
    QWidget *m_top = nullptr;
    MyAccountPage *m_account = nullptr;
    QWidget *m_finance = nullptr;
    ButtonSwitchPage *m_switch = nullptr;
    QWidget *m_divider = nullptr;
    QStackedWidget *m_pages = nullptr;
    KeepAlivePage *m_kept[3] = {};
    // The scrolled body of each sub-tab, where its page is put.
    QWidget *m_slots[3] = {};
    QPointer<QWidget> m_watchedWindow;
};
