#pragma once
// The trade account strip at the foot of the trade page's left column: title bar, account line
// and asset block, kept in step with the session state when the main window announces it.
// Figures change in place and stay shown until new ones arrive; a part is built again only
// when the account state or the account changed. A hidden strip catches up when shown.

#include <QPointer>
#include <QWidget>

#include "kit/shown_redraw.h"
#include "kit/registry.h"
#include "pages/trade/account/trade_account_logic.h"
#include "pages/trade/account/trade_account_refresh.h"
#include "pages/trade/account/trade_account_show_page.h"
#include "pages/trade/account/trade_information_page.h"

class QVBoxLayout;

class TradeAccountPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 260;

    explicit TradeAccountPage(QWidget *parent = nullptr);

    TradeAccountLogic *logic() const { return m_logic.get(); }
    TradeAccountRefresh *titleBar() const { return m_title; }
    TradeInformationPage *information() const { return m_information; }
    TradeAccountShowPage *assets() const { return m_assets; }

private:
    static std::unique_ptr<TradeAccountLogic> makeLogic();
    int loginType() const;
    // Every part afresh (first build, theme, language).
    void rebuild();
    void redrawAccount();
    void redrawAssets();

    kit::Registered<TradeAccountLogic> m_logic;
    QVBoxLayout *m_column = nullptr;
    QPointer<TradeAccountRefresh> m_title;
    QPointer<TradeInformationPage> m_information;
    QPointer<TradeAccountShowPage> m_assets;
    // What each part was built from; a part whose key is unchanged stays.
    QString m_titleKey, m_informationKey, m_assetsKey;
    // Live figures are drawn only while the view is shown.
    kit::ShownRedraw *m_assetsRedraw = nullptr;
    kit::ShownRedraw *m_accountRedraw = nullptr;
};
