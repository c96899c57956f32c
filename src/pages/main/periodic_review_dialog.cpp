#include "pages/main/periodic_review_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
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
const char *const kMessageKey = "根据监管规定，您的资料已到达更新时间，请在30天内完成信息确认!";
} // namespace

PeriodicReviewDialog::PeriodicReviewDialog(std::function<void()> onUpdate, QWidget *parent)
    : QWidget(parent)
    , m_onUpdate(std::move(onUpdate))
{
    setObjectName(QStringLiteral("periodicReviewDialog"));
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
    buttons->setSpacing(16);
    buttons->addStretch(1);
    m_later = new RaisedButton("稍后处理", this);
    m_later->setObjectName(QStringLiteral("laterButton"));
    m_later->setFixedSize(80, 26);
    m_view = new RaisedButton("查看更新", this);
    m_view->setObjectName(QStringLiteral("viewButton"));
    m_view->setFixedSize(100, 28);
    m_update = new RaisedButton("一键更新", this);
    m_update->setObjectName(QStringLiteral("updateButton"));
    m_update->setFixedSize(80, 26);
    for (RaisedButton *button : { m_later, m_view, m_update }) {
        button->setShape(2, 0);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(m_later, &QPushButton::clicked, this, &PeriodicReviewDialog::dismiss);
    connect(m_view, &QPushButton::clicked, this, [this] {
        dismiss();
        AppTool().launchInWebViewOrVC(DeploymentSettings::current().annualUpdateUrl);
    });
    connect(m_update, &QPushButton::clicked, this, [this] {
        if (m_onUpdate)
            m_onUpdate();
    });

    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

PeriodicReviewDialog *PeriodicReviewDialog::show(std::function<void()> onUpdate)
{
    auto *dialog = new PeriodicReviewDialog(std::move(onUpdate));
    if (kit::Overlay *overlay = kit::Overlay::instance())
        overlay->showDialog(dialog);
    else
        dialog->QWidget::show();
    return dialog;
}

void PeriodicReviewDialog::dismiss()
{
    if (kit::Overlay *overlay = kit::Overlay::instance(); overlay && overlay->closeDialog(this))
        return;
    hide();
    deleteLater();
}

void PeriodicReviewDialog::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("提示"));
    m_message->setText(tr_(kMessageKey));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, colors.color39);
    m_message->setPalette(palette);
    m_later->setColors(colors.color47, Qt::white);
    m_view->setColors(colors.color47, Qt::white);
    m_update->setColors(colors.color42, QColor::fromRgba(0xFF222222u));
    fitWidth(m_later, "稍后处理", 80);
    fitWidth(m_view, "查看更新", 100);
    fitWidth(m_update, "一键更新", 80);
    update();
}

void PeriodicReviewDialog::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
