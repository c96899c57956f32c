#include "pages/setting/setting_dialog.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/setting/setting_headline_page.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"

SettingDialog::SettingDialog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SettingDialog"));
    setFixedSize(kWidth, kHeight);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_titleBar = new BaseDialogTitleBar(
        tr_("设置"), [this] { dismiss(); }, this);
    column->addWidget(m_titleBar);
    column->addSpacing(1);
    m_headline = new SettingHeadlinePage(this);
    column->addWidget(m_headline);
    column->addStretch(1);
    connect(m_headline->logic(), &SettingHeadlineLogic::closeRequested, this,
            &SettingDialog::dismiss);
    // However the overlay closes the dialog (close icon, tap outside, log-out), its controllers
    // and those of its tabs go at once, not when the panel is deleted: an opening right after
    // must start afresh.
    if (kit::Overlay *overlay = kit::Overlay::instance())
        connect(overlay, &kit::Overlay::dialogClosed, this, [this](QWidget *panel) {
            if (panel == this)
                kit::releaseRegistrations(this);
        });
}

SettingDialog *SettingDialog::show()
{
    auto *dialog = new SettingDialog;
    kit::Overlay::present(dialog, { true });
    return dialog;
}

void SettingDialog::dismiss() { kit::Overlay::dismiss(this); }

void SettingDialog::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QxColorConfig().color01);
}

void SettingDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_titleBar->setTitle(tr_("设置"));
    QWidget::changeEvent(event);
}
