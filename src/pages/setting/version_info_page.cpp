/*
 * Shows the version line and the button that starts an update check. The button calls the
 * controller, and the controller's updates come back through the bound callback, which writes both
 * texts again. The refresh callback sets the colours first and then the same texts.
 */
#include "pages/setting/version_info_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/setting/setting_section_title.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

VersionInfoPage::VersionInfoPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VersionInfoPage"));
    // While the dialog is open the controller outlives this view, so a check that is still running
    // carries on when the tab is drawn again.
    m_logic = SettingHeadlineLogic::registerTab(this, std::make_unique<VersionInfoLogic>());
    setFixedHeight(kHeight);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 15, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SettingSectionTitle("版本信息", this));
    column->addSpacing(30);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(30, 0, 0, 0);
    row->setSpacing(0);
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("versionText"));
    m_version->setTextFormat(Qt::PlainText);
    QFont font = m_version->font();
    font.setPixelSize(14);
    m_version->setFont(font);
    row->addWidget(m_version);
    row->addSpacing(60);
    m_check = new QPushButton(this);
    m_check->setObjectName(QStringLiteral("checkUpdateButton"));
    m_check->setFixedHeight(32);
    m_check->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_check);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);

    VersionInfoLogic *logic = m_logic.data();
    // With the controller as context, the connection ends with it and the lambda cannot run on a
    // deleted one.
    connect(m_check, &QPushButton::clicked, logic, [logic] { logic->checkUpdate(); });
    logic->bind(QString(), this, [this] { retranslate(); });
    WidgetRefresh::attach(this, [this] {
        const QxColorConfig colors;
        QPalette p = palette();
        p.setColor(QPalette::Window, colors.color01);
        p.setColor(QPalette::WindowText, colors.color02);
        setPalette(p);
        // Only the text colour follows the theme; the border colour is fixed.
        m_check->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1;"
                                              " border: 1px solid #F4B019; border-radius: 2px;"
                                              " font-size: 14px; }")
                                   .arg(colors.color02.name()));
        retranslate();
    });
}

void VersionInfoPage::retranslate()
{
    // Without a controller the version line keeps its last text, while the button is still
    // translated.
    if (m_logic)
        m_version->setText(tr_("版本") + QStringLiteral("：") + m_logic->state().versionText);
    m_check->setText(tr_("检查更新"));
    // 80 wide; a longer translation widens it rather than being cut.
    QFont font = m_check->font();
    // The width is measured with this font, so its size must match the 14px in the button's style
    // sheet.
    font.setPixelSize(14);
    // The 16 leaves room beside the text: a caption 50 wide needs 66 and gets 80, one 100 wide
    // gets 116.
    m_check->setFixedWidth(
        std::max(80, QFontMetrics(font).horizontalAdvance(m_check->text()) + 16));
}

QString VersionInfoPage::versionLine() const { return m_version->text(); }
