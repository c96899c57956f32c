/*
 * Builds the panel's header row once: the coloured mark flush with the left edge, the title and,
 * for login type 2, a refresh button pushed to the right by the stretch. The callback goes
 * straight to that button; for other login types it is dropped and refreshButton() stays null.
 */
#include "pages/mine/my_refresh_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"

MyRefreshPage::MyRefreshPage(int loginType, std::function<void()> onRefresh, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MyRefreshPage"));
    setFixedHeight(32);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 20, 0);
    row->setSpacing(10);
    auto *mark = new QWidget(this);
    mark->setObjectName(QStringLiteral("mark"));
    mark->setFixedSize(3, 14);
    // Has Qt paint the style sheet's background for this bare widget, which draws nothing itself.
    mark->setAttribute(Qt::WA_StyledBackground);
    // HexArgb writes the alpha first, so kMark becomes "#fffcbd31", a form that style sheets
    // accept.
    mark->setStyleSheet(
        QStringLiteral("background:%1;").arg(QColor::fromRgba(kMark).name(QColor::HexArgb)));
    row->addWidget(mark);
    auto *title = new QLabel(tr_("账户详情"), this);
    title->setObjectName(QStringLiteral("title"));
    title->setStyleSheet(QStringLiteral("color:%1;font-size:14px;font-weight:bold;")
                             .arg(QxColorConfig().color39.name(QColor::HexArgb)));
    row->addWidget(title);
    row->addStretch(1);
    if (loginType == 2) {
        BtnInfo info;
        info.title = tr_("刷新");
        info.image = QStringLiteral("assets/images/list_icon_refresh.png");
        info.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
        info.imageWidth = 22;
        m_refresh = new QxIconButton(info, std::move(onRefresh), this);
        m_refresh->setObjectName(QStringLiteral("refresh"));
        row->addWidget(m_refresh);
    }
}
