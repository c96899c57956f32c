#pragma once
// The account panel of the mine tab: header, review notice, user card, asset table and
// operation bar, kept in step with the session state when the main window announces a change
// of the user and account ("UserAccount") or of the assets ("UnitAsset"). Figures change in
// place; a part is built again only when what it is made of changed (account state, user,
// role, language, theme). A hidden panel catches up when it is shown again.

#include <QPointer>
#include <QWidget>

#include "kit/shown_redraw.h"
#include "kit/registry.h"
#include "pages/mine/my_account_for_page.h"
#include "pages/mine/my_account_logic.h"
#include "pages/mine/my_operation_page.h"
#include "pages/mine/my_refresh_page.h"
#include "pages/mine/my_title_show_page.h"

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

class MyAccountPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kNotice = 0xFFCD961B;

    explicit MyAccountPage(QWidget *parent = nullptr);

    MyAccountLogic *logic() const { return m_logic.get(); }
    MyRefreshPage *header() const { return m_header; }
    // The review notice line; null while there is nothing to say.
    QWidget *reviewNotice() const { return m_notice; }
    MyAccountForPage *userCard() const { return m_card; }
    MyTitleShowPage *assets() const { return m_assets; }
    MyOperationPage *operations() const { return m_operations; }
    // The dialog opened last through the operation bar (null when it has closed).
    QWidget *lastDialog() const { return m_lastDialog; }

private:
    static std::unique_ptr<MyAccountLogic> makeLogic();
    const MainState *mainState() const;
    double principal() const;
    // Every part afresh (first build, theme, language).
    void rebuild();
    void redrawAccount();
    void redrawAssets();
    void buildAssets();
    void replace(QBoxLayout *layout, QWidget *old, QWidget *fresh, int index, int stretch = 0);
    void openDialog(MyAccountLogic::Dialog dialog);

    kit::Registered<MyAccountLogic> m_logic;
    QScrollArea *m_scroll = nullptr;
    // The scrolled column (header, notice, gap, card, table) and the foot with the bar.
    QVBoxLayout *m_column = nullptr;
    QVBoxLayout *m_foot = nullptr;
    QPointer<MyRefreshPage> m_header;
    QPointer<QWidget> m_notice;
    QPointer<QWidget> m_noticeSlot;
    QPointer<MyAccountForPage> m_card;
    QPointer<MyTitleShowPage> m_assets;
    QPointer<MyOperationPage> m_operations;
    QPointer<QWidget> m_lastDialog;
    // What each part was built from; a part whose key is unchanged stays.
    QString m_headerKey, m_noticeKey, m_cardKey, m_operationsKey;
    // Live figures are drawn only while the view is shown.
    kit::ShownRedraw *m_assetsRedraw = nullptr;
    kit::ShownRedraw *m_accountRedraw = nullptr;
};
