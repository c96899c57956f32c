/*
 * Lays out the title bar of the account strip, with a refresh button at the right end for login
 * type 2 only. The click handler comes from the owner, so the bar itself knows nothing of the
 * session.
 */
#include "pages/trade/account/trade_account_refresh.h"

#include <QHBoxLayout>
#include <QLabel>

#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"

TradeAccountRefresh::TradeAccountRefresh(int loginType, std::function<void()> onRefresh,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeAccountRefresh"));
    setFixedHeight(36);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    auto *title = new QLabel(tr_("账户"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(QStringLiteral("color:%1;font-size:14px;font-weight:bold;")
                             .arg(TradeColorTool().titleColor().name(QColor::HexArgb)));
    row->addWidget(title);
    row->addStretch(1);
    // The type is read only here, so a bar can't gain or lose its button later; the owner has to
    // build a new one. For other types m_refresh stays null and onRefresh is dropped.
    if (loginType == 2) {
        BtnInfo info;
        info.title = tr_("刷新");
        info.image = QStringLiteral("assets/images/list_icon_refresh.png");
        info.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
        m_refresh = new QxIconButton(info, std::move(onRefresh), this);
        m_refresh->setObjectName(QStringLiteral("refresh"));
        row->addWidget(m_refresh);
    }
}
