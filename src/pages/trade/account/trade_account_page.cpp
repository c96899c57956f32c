#include "pages/trade/account/trade_account_page.h"

#include <QVBoxLayout>

#include "pages/main/main_logic.h"
#include "pages/trade/account/trade_account_refresh.h"
#include "pages/trade/account/trade_account_show_page.h"
#include "pages/trade/account/trade_information_page.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "widgets/widget_refresh.h"

std::unique_ptr<TradeAccountLogic> TradeAccountPage::makeLogic()
{
    TradeAccountState state;
    if (auto *main = kit::Registry::instance().find<MainLogic>())
        state.mainState = &main->state();
    return std::make_unique<TradeAccountLogic>(state);
}

TradeAccountPage::TradeAccountPage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this, makeLogic())
{
    setObjectName(QStringLiteral("TradeAccountPage"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(kHeight);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    redrawAccount();
    redrawAssets();
    if (auto *main = kit::Registry::instance().find<MainLogic>()) {
        main->bind(QStringLiteral("UserAccount"), this, [this] { redrawAccount(); });
        main->bind(QStringLiteral("UnitAsset"), this, [this] { redrawAssets(); });
        main->bind(QString(), this, [this] {
            redrawAccount();
            redrawAssets();
        });
    }
    WidgetRefresh::attach(this, [this] {
        setStyleSheet(QStringLiteral("#TradeAccountPage{background:%1;border-top:1px solid %2;}")
                          .arg(TradeColorTool().bgColor().name(QColor::HexArgb),
                               TradeColorTool().bgLineColor().name(QColor::HexArgb)));
        redrawAccount();
        redrawAssets();
    });
}

int TradeAccountPage::loginType() const
{
    const MainState *main = m_logic->state().mainState;
    return main ? main->loginType : 0;
}

void TradeAccountPage::redrawAccount()
{
    const MainState *main = m_logic->state().mainState;
    auto *title = new TradeAccountRefresh(
        loginType(),
        [] {
            if (auto *mainLogic = kit::Registry::instance().find<MainLogic>())
                mainLogic->unitAssetRefresh();
        },
        this);
    auto *information = new TradeInformationPage(loginType(), main, this);
    if (m_title) {
        delete m_column->replaceWidget(m_title, title);
        delete m_title;
    } else {
        m_column->insertWidget(0, title);
    }
    if (m_information) {
        delete m_column->replaceWidget(m_information, information);
        delete m_information;
    } else {
        m_column->insertWidget(1, information);
    }
    m_title = title;
    m_information = information;
}

void TradeAccountPage::redrawAssets()
{
    const MainState *main = m_logic->state().mainState;
    QPointer<TradeAccountLogic> logic = m_logic.get();
    auto *assets = new TradeAccountShowPage(
        loginType(), main ? main->hkdUnitAsset : nullptr, main ? main->cnhUnitAsset : nullptr,
        [logic] {
            if (logic)
                logic->openAccount();
        },
        // The prompt's login button does nothing here.
        {}, this);
    if (m_assets) {
        delete m_column->replaceWidget(m_assets, assets);
        delete m_assets;
    } else {
        m_column->addWidget(assets, 1);
    }
    m_assets = assets;
}
