/*
 * Builds the account strip from three stacked blocks and redraws them from the main window's
 * session state. Announcements from MainLogic go through two ShownRedraw helpers to
 * redrawAccount() and redrawAssets(). Each of these makes a key of what its block depends on and
 * replaces the block only when that key differs from the stored one. A theme or language change
 * goes through rebuild(), which clears the keys first.
 */
#include "pages/trade/account/trade_account_page.h"

#include <QPointer>
#include <QVBoxLayout>

#include "pages/main/main_logic.h"
#include "pages/trade/account/trade_account_refresh.h"
#include "pages/trade/account/trade_account_show_page.h"
#include "pages/trade/account/trade_information_page.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "services/bean/unit_asset_info.h"
#include "widgets/widget_refresh.h"

namespace {

// Puts `fresh` where the block `slot` stood in `column` (a first one at `index` with `stretch`)
// and deletes the old block.
template <class T>
void tradeAccountPlace(QVBoxLayout *column, QPointer<T> &slot, T *fresh, int index, int stretch = 0)
{
    // An existing block is swapped in place, so index and stretch count only for the first one.
    // replaceWidget() hands back the old layout item, which the caller must delete, and leaves the
    // old widget alive, hence the second delete.
    if (slot) {
        delete column->replaceWidget(slot, fresh);
        delete slot.data();
    } else {
        column->insertWidget(index, fresh, stretch);
    }
    slot = fresh;
}

} // namespace

std::unique_ptr<TradeAccountLogic> TradeAccountPage::makeLogic()
{
    TradeAccountState state;
    // Without a registered main logic mainState stays null, and the strip then draws itself as
    // login type 0 with no account or assets.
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
    // The column and both redraw helpers must exist before the WidgetRefresh attach below: its
    // first run reaches rebuild(), which inserts into the column and cancels the helpers.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Event filters run newest first: on a show the account is redrawn before the assets.
    m_assetsRedraw = new kit::ShownRedraw(this, [this] { redrawAssets(); });
    m_accountRedraw = new kit::ShownRedraw(this, [this] { redrawAccount(); });
    if (auto *main = kit::Registry::instance().find<MainLogic>()) {
        main->bind(QStringLiteral("UserAccount"), this, [this] { m_accountRedraw->request(); });
        main->bind(QStringLiteral("UnitAsset"), this, [this] { m_assetsRedraw->request(); });
        main->bind(QString(), this, [this] {
            m_accountRedraw->request();
            m_assetsRedraw->request();
        });
    }
    // Builds the strip now, and again with the colours and texts of a new theme or language.
    WidgetRefresh::attach(this, [this] {
        setStyleSheet(QStringLiteral("#TradeAccountPage{background:%1;border-top:1px solid %2;}")
                          .arg(TradeColorTool().bgColor().name(QColor::HexArgb),
                               TradeColorTool().bgLineColor().name(QColor::HexArgb)));
        rebuild();
    });
}

int TradeAccountPage::loginType() const
{
    const MainState *main = m_logic->state().mainState;
    return main ? main->loginType : 0;
}

void TradeAccountPage::rebuild()
{
    // No key built below is ever empty, so clearing them forces new title and information blocks
    // and a new asset block.
    m_titleKey.clear();
    m_informationKey.clear();
    m_assetsKey.clear();
    // The account goes first: on the first build its blocks take positions 0 and 1, and the assets
    // are appended after them.
    redrawAccount();
    redrawAssets();
}

void TradeAccountPage::redrawAccount()
{
    // This draw covers a request still waiting, so that request is dropped instead of drawing the
    // same state again.
    m_accountRedraw->cancel();
    const MainState *main = m_logic->state().mainState;
    // The title bar differs only by its refresh button, so types 0 and 1 share the key "0" and a
    // change between them keeps the bar; going from 1 to 2 replaces it.
    const QString titleKey = QString::number(loginType() == 2);
    if (titleKey != m_titleKey) {
        auto *title = new TradeAccountRefresh(
            loginType(),
            [] {
                // Looked up at the click, not captured, so the button does nothing if the main
                // logic is gone by then.
                if (auto *mainLogic = kit::Registry::instance().find<MainLogic>())
                    mainLogic->unitAssetRefresh();
            },
            this);
        tradeAccountPlace(m_column, m_title, title, 0);
        m_titleKey = titleKey;
    }
    const std::optional<DBUserTradeAccount> account = main ? main->tradeAccount : std::nullopt;
    // Type 2 with account number 123 and user id 7 gives the fields 2, 1, =123 and 7. The "="
    // keeps an empty number apart from an absent one, which the line shows as "--".
    const QString informationKey = QStringList {
        QString::number(loginType()),
        account ? QStringLiteral("1") : QStringLiteral("0"),
        account && account->accountNo ? QLatin1Char('=') + *account->accountNo : QString(),
        account ? QString::number(account->userId.value_or(0)) : QString(),
    }.join(QChar(0x1f));
    if (informationKey != m_informationKey) {
        auto *information = new TradeInformationPage(loginType(), main, this);
        tradeAccountPlace(m_column, m_information, information, 1);
        m_informationKey = informationKey;
    }
}

void TradeAccountPage::redrawAssets()
{
    m_assetsRedraw->cancel();
    const MainState *main = m_logic->state().mainState;
    const std::shared_ptr<const UnitAssetInfo> hkd = main ? main->hkdUnitAsset : nullptr;
    const std::shared_ptr<const UnitAssetInfo> cnh = main ? main->cnhUnitAsset : nullptr;
    // The figures change in the labels shown: the block never leaves the screen.
    const QString assetsKey = QString::number(loginType());
    // The login type alone decides the layout of this block, so new records for the same type only
    // change the label texts.
    if (m_assets && assetsKey == m_assetsKey) {
        m_assets->setAssets(hkd.get(), cnh.get());
        return;
    }
    // A guarded pointer, as the callback is kept by the asset block and must do nothing once the
    // logic is destroyed.
    QPointer<TradeAccountLogic> logic = m_logic.get();
    auto *assets = new TradeAccountShowPage(
        loginType(), hkd, cnh,
        [logic] {
            if (logic)
                logic->openAccount();
        },
        // The prompt's login button does nothing here.
        {}, this);
    // Index -1 appends, and stretch 1 gives the block the height that the two fixed-height blocks
    // above leave.
    tradeAccountPlace(m_column, m_assets, assets, -1, 1);
    m_assetsKey = assetsKey;
}
