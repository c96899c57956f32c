/*
 * Tells the user that the updated data were rejected and why, and offers to go to the update page
 * again. The reason is kept as a member because applyTheme() rebuilds the whole message from it on
 * each run. The dialog takes no callback: both buttons close it, and nothing is reported to the
 * caller.
 */
#include "pages/main/periodic_review_dialog2.h"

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

// Builds the structure only. The message starts empty and gets its text from applyTheme().
PeriodicReviewDialog2::PeriodicReviewDialog2(const QString &reason, QWidget *parent)
    : QWidget(parent)
    , m_reason(reason)
{
    setObjectName(QStringLiteral("periodicReviewDialog2"));
    QVBoxLayout *column = DialogPanel::column(
        this, tr_("提示"), [this] { dismiss(); }, &m_titleBar);

    m_message = DialogPanel::addMessage(this, column, QStringLiteral("message"), QString(), 20);
    column->addSpacing(10);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(30);
    // Equal stretches on both sides keep the two buttons centred.
    buttons->addStretch(1);
    m_later = DialogPanel::button(this, "稍后处理", QStringLiteral("laterButton"), 80, 26);
    m_again = DialogPanel::button(this, "重新更新", QStringLiteral("againButton"), 80, 26);
    for (RaisedButton *button : { m_later, m_again })
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(m_later, &QPushButton::clicked, this, &PeriodicReviewDialog2::dismiss);
    // The dialog is closed before the page opens, and the lambda touches no member after that.
    connect(m_again, &QPushButton::clicked, this, [this] {
        dismiss();
        AppTool().launchInWebViewOrVC(DeploymentSettings::current().annualUpdateUrl);
    });

    // Comes after all widgets are created, since applyTheme() uses them unchecked.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

PeriodicReviewDialog2 *PeriodicReviewDialog2::show(const QString &reason)
{
    auto *dialog = new PeriodicReviewDialog2(reason);
    kit::Overlay::present(dialog, kit::Overlay::DialogOptions());
    return dialog;
}

void PeriodicReviewDialog2::dismiss() { kit::Overlay::dismiss(this); }

// Only the lead-in of the message is translated; the stored reason is appended to it unchanged, so
// a language switch alters the first part alone. The button widths are fitted afterwards to the
// new labels.
void PeriodicReviewDialog2::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("提示"));
    // The reason is the server's text, shown as it came.
    m_message->setText(tr_("您更新的资料未通过审核，原因：") + m_reason);
    DialogPanel::setTextColor(m_message, colors.color39);
    m_later->setColors(colors.color47, Qt::white);
    // The same colours as the one-click update button of the first review dialog, which sets this
    // button apart from the one that only closes.
    m_again->setColors(colors.color42, QColor::fromRgba(0xFF222222u));
    DialogPanel::fitWidth(m_later, "稍后处理", 80);
    DialogPanel::fitWidth(m_again, "重新更新", 80);
    update();
}

void PeriodicReviewDialog2::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
