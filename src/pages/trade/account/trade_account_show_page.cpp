/*
 * Shows either the login prompt or two currency groups of two rows each, chosen once in the
 * constructor by the login type. With the groups, m_rows keeps the four rows so that setAssets()
 * can change their values later without a new layout. Both the first build and later updates take
 * their texts from figure().
 */
#include "pages/trade/account/trade_account_show_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "pages/trade/account/trade_title_page.h"
#include "pages/trade/order_trade/common/trade_login_page.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "services/bean/unit_asset_info.h"
#include "utils/common/app_tool.h"

TradeAccountShowPage::TradeAccountShowPage(int loginType, std::shared_ptr<const UnitAssetInfo> hkd,
                                           std::shared_ptr<const UnitAssetInfo> cnh,
                                           std::function<void()> onOpenAccount,
                                           std::function<void()> onLogin, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeAccountShowPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 0, 10, 6);
    column->setSpacing(4);
    // The prompt fills the block to its edges, so the margins set above are taken back. Returning
    // here leaves m_rows all null, which setAssets() relies on.
    if (loginType != 2) {
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(
            new TradeLoginPage(loginType, std::move(onOpenAccount), std::move(onLogin), this));
        return;
    }
    const TradeColorTool colors;
    // Adds a currency label and its two rows, and stores the rows under index: 0 for HKD, 1 for
    // CNH. setAssets() uses the same order.
    const auto group = [&](int index, const QString &currency, const UnitAssetInfo *asset) {
        auto *label = new QLabel(currency, this);
        label->setObjectName(QStringLiteral("currency"));
        label->setStyleSheet(QStringLiteral("color:%1;font-size:13px;font-weight:bold;")
                                 .arg(colors.titleColor().name(QColor::HexArgb)));
        column->addWidget(label);
        m_rows[index][0] = new TradeTitlePage(QStringLiteral("当前本金"),
                                              figure(asset, &UnitAssetInfo::currentCash),
                                              QColor::fromRgba(kGold), this);
        m_rows[index][1]
            = new TradeTitlePage(QStringLiteral("可用本金"), figure(asset, &UnitAssetInfo::fycash),
                                 colors.titleColor(), this);
        column->addWidget(m_rows[index][0]);
        column->addWidget(m_rows[index][1]);
    };
    group(0, QStringLiteral("HKD"), hkd.get());
    group(1, QStringLiteral("CNH"), cnh.get());
    column->addStretch(1);
}

void TradeAccountShowPage::setAssets(const UnitAssetInfo *hkd, const UnitAssetInfo *cnh)
{
    const UnitAssetInfo *assets[2] = { hkd, cnh };
    for (int i = 0; i < 2; ++i) {
        // Both rows of a group are created together, so testing the first covers the second; under
        // the prompt both groups are skipped.
        if (!m_rows[i][0])
            continue;
        // A null record isn't skipped: it turns the rows back to "--", so no old amount stays on
        // screen.
        m_rows[i][0]->setValue(figure(assets[i], &UnitAssetInfo::currentCash));
        m_rows[i][1]->setValue(figure(assets[i], &UnitAssetInfo::fycash));
    }
}

// The member pointer picks the amount to read, so one function serves both rows. A missing record
// gives "--", while an amount of zero is still formatted as a number.
QString TradeAccountShowPage::figure(const UnitAssetInfo *asset, double UnitAssetInfo::*field)
{
    if (!asset)
        return QStringLiteral("--");
    return AppTool::formatMoney(asset->*field, 2);
}
