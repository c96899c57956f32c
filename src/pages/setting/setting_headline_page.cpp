#include "pages/setting/setting_headline_page.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "pages/setting/account_safety_page.h"
#include "pages/setting/basic_info_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/setting_display_page.h"
#include "pages/setting/version_info_page.h"
#include "utils/translation/translate.h"

namespace {
class HeadlineDivider : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QxColorConfig().color10);
    }
};
} // namespace

SettingHeadlinePage::SettingHeadlinePage(QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
{
    setObjectName(QStringLiteral("SettingHeadlinePage"));
    setFixedHeight(kHeight);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto *divider = new HeadlineDivider(this);
    divider->setFixedHeight(1);
    m_column->addWidget(divider);
    m_column->addStretch(1);

    SettingHeadlineLogic *logic = m_logic.get();
    logic->bind(QString(), this, [this] { redraw(); });
    // A theme rebuild draws the header and the tab again; the tabs' controllers stay.
    connect(ThemeUtils::instance(), &ThemeUtils::rebuilt, logic, [logic] { logic->update(); });
    redraw();
}

QStringList SettingHeadlinePage::titles()
{
    return { tr_("基本信息"), tr_("账户设置"), tr_("显示设置"), tr_("版本信息") };
}

void SettingHeadlinePage::changeEvent(QEvent *event)
{
    // The controller is gone once the dialog has closed, before the panel is deleted.
    if (event->type() == QEvent::LanguageChange
        && kit::Registry::instance().find<SettingHeadlineLogic>() == m_logic.get())
        m_logic->update();
    QWidget::changeEvent(event);
}

void SettingHeadlinePage::redraw()
{
    SettingHeadlineLogic *logic = m_logic.get();
    const int index = logic->state().segSelectIndex;
    // The old views may be the ones whose tap runs this redraw: they go at the next turn.
    for (QWidget *old : { static_cast<QWidget *>(m_segments), m_body }) {
        if (!old)
            continue;
        m_column->removeWidget(old);
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    m_segments = new ButtonSegmentPage(
        titles(), [logic](int i) { logic->changeIndex(i); }, index, this);
    m_column->insertWidget(0, m_segments);
    m_body = buildBody(index);
    m_body->setParent(this);
    // A tab is never taller than the room under the segments and the divider: what it holds
    // beyond that scrolls inside it instead of being cut at the dialog's foot.
    const int room = kHeight - 1 - m_segments->minimumHeight();
    if (m_body->minimumHeight() > room)
        m_body->setFixedHeight(room);
    // Below the divider; the stretch stays last.
    m_column->insertWidget(2, m_body);
    m_segments->show();
    m_body->show();
}

QWidget *SettingHeadlinePage::buildBody(int index)
{
    switch (index) {
    case 0:
        return new BasicInfoPage(this);
    case 1:
        return new AccountSafetyPage(this);
    case 2:
        return new SettingDisplayPage(this);
    default:
        return new VersionInfoPage(this);
    }
}
