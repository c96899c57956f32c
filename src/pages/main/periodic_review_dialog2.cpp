#include "pages/main/periodic_review_dialog2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "common/config/deployment_settings.h"
#include "kit/overlay.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
// A button of at least the given width that grows to fit a longer translation.
void fitWidth(RaisedButton *button, const char *key, int minWidth)
{
    const int text = button->fontMetrics().horizontalAdvance(tr_(key)) + 12;
    button->setFixedWidth(std::max(minWidth, text));
}
} // namespace

PeriodicReviewDialog2::PeriodicReviewDialog2(const QString &reason, QWidget *parent)
    : QWidget(parent)
    , m_reason(reason)
{
    setObjectName(QStringLiteral("periodicReviewDialog2"));
    setFixedWidth(350);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_titleBar = new BaseDialogTitleBar(
        tr_("提示"), [this] { dismiss(); }, this);
    m_titleBar->setFixedWidth(350);
    column->addWidget(m_titleBar);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFixedWidth(350 - 40);
    QFont font = m_message->font();
    font.setPixelSize(14);
    m_message->setFont(font);
    auto *messageBox = new QVBoxLayout;
    messageBox->setContentsMargins(20, 20, 20, 20);
    messageBox->addWidget(m_message);
    column->addLayout(messageBox);
    column->addSpacing(10);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(30);
    buttons->addStretch(1);
    m_later = new RaisedButton("稍后处理", this);
    m_later->setObjectName(QStringLiteral("laterButton"));
    m_again = new RaisedButton("重新更新", this);
    m_again->setObjectName(QStringLiteral("againButton"));
    for (RaisedButton *button : { m_later, m_again }) {
        button->setFixedSize(80, 26);
        button->setShape(2, 0);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(m_later, &QPushButton::clicked, this, &PeriodicReviewDialog2::dismiss);
    connect(m_again, &QPushButton::clicked, this, [this] {
        dismiss();
        AppTool().launchInWebViewOrVC(DeploymentSettings::current().annualUpdateUrl);
    });

    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

PeriodicReviewDialog2 *PeriodicReviewDialog2::show(const QString &reason)
{
    auto *dialog = new PeriodicReviewDialog2(reason);
    if (kit::Overlay *overlay = kit::Overlay::instance())
        overlay->showDialog(dialog);
    else
        dialog->QWidget::show();
    return dialog;
}

void PeriodicReviewDialog2::dismiss()
{
    if (kit::Overlay *overlay = kit::Overlay::instance(); overlay && overlay->closeDialog(this))
        return;
    hide();
    deleteLater();
}

void PeriodicReviewDialog2::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("提示"));
    // The reason is the server's text, shown as it came.
    m_message->setText(tr_("您更新的资料未通过审核，原因：") + m_reason);
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, colors.color39);
    m_message->setPalette(palette);
    m_later->setColors(colors.color47, Qt::white);
    m_again->setColors(colors.color42, QColor::fromRgba(0xFF222222u));
    fitWidth(m_later, "稍后处理", 80);
    fitWidth(m_again, "重新更新", 80);
    update();
}

void PeriodicReviewDialog2::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
