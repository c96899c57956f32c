/*
 * Shows the reminder that the user's data are due for confirmation, with three ways to answer it.
 * The constructor builds the widgets and their connections, while applyTheme() supplies texts,
 * colours and button widths and can run again at any time. Two of the buttons close the dialog
 * themselves; the update button only calls the caller's function.
 */
#include "pages/main/periodic_review_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "common/config/deployment_settings.h"
#include "kit/overlay.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_panel.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
// Kept untranslated, so that applyTheme() can pass it through tr_ again each time it runs.
const char *const kMessageKey = "根据监管规定，您的资料已到达更新时间，请在30天内完成信息确认!";
} // namespace

PeriodicReviewDialog::PeriodicReviewDialog(std::function<void()> onUpdate, QWidget *parent)
    : QWidget(parent)
    , m_onUpdate(std::move(onUpdate))
{
    setObjectName(QStringLiteral("periodicReviewDialog"));
    QVBoxLayout *column = DialogPanel::column(
        this, tr_("提示"), [this] { dismiss(); }, &m_titleBar);

    // The text stays empty here; applyTheme() fills it in.
    m_message = DialogPanel::addMessage(this, column, QStringLiteral("message"), QString(), 20);
    column->addSpacing(10);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    // This stretch and the one after the buttons share the spare width and so centre the group.
    buttons->addStretch(1);
    m_later = DialogPanel::button(this, "稍后处理", QStringLiteral("laterButton"), 80, 26);
    m_view = DialogPanel::button(this, "查看更新", QStringLiteral("viewButton"), 100, 28);
    m_update = DialogPanel::button(this, "一键更新", QStringLiteral("updateButton"), 80, 26);
    for (RaisedButton *button : { m_later, m_view, m_update })
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(m_later, &QPushButton::clicked, this, &PeriodicReviewDialog::dismiss);
    // Closes first, then opens the page. Nothing of the dialog is used after dismiss(), and the
    // address is read at the click, not when the dialog is built.
    connect(m_view, &QPushButton::clicked, this, [this] {
        dismiss();
        AppTool().launchInWebViewOrVC(DeploymentSettings::current().annualUpdateUrl);
    });
    // Calling an empty std::function throws, so a dialog made without a callback ignores the
    // click.
    connect(m_update, &QPushButton::clicked, this, [this] {
        if (m_onUpdate)
            m_onUpdate();
    });

    // Attached last because applyTheme() uses the title bar, the message and all three buttons
    // without checking them.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

PeriodicReviewDialog *PeriodicReviewDialog::show(std::function<void()> onUpdate)
{
    auto *dialog = new PeriodicReviewDialog(std::move(onUpdate));
    kit::Overlay::present(dialog, kit::Overlay::DialogOptions());
    return dialog;
}

void PeriodicReviewDialog::dismiss() { kit::Overlay::dismiss(this); }

// The widths are fitted after the texts are translated, since a label's length depends on the
// language. The background colour is stored for paintEvent(), and update() asks for that repaint.
void PeriodicReviewDialog::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("提示"));
    m_message->setText(tr_(kMessageKey));
    DialogPanel::setTextColor(m_message, colors.color39);
    m_later->setColors(colors.color47, Qt::white);
    m_view->setColors(colors.color47, Qt::white);
    m_update->setColors(colors.color42, QColor::fromRgba(0xFF222222u));
    DialogPanel::fitWidth(m_later, "稍后处理", 80);
    DialogPanel::fitWidth(m_view, "查看更新", 100);
    DialogPanel::fitWidth(m_update, "一键更新", 80);
    update();
}

void PeriodicReviewDialog::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
