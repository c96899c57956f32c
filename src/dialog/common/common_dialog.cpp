/*
 * Builds a modal confirmation from a head, a message and two buttons, and hands it to the overlay.
 * The close icon and "取消" go straight to dismiss(), while "确定" goes through confirm(), which
 * closes first and then runs the stored callback. The constructor sets only geometry and texts;
 * colours come from applyTheme(), registered with WidgetRefresh, which also caches the background
 * that paintEvent() fills.
 */
#include "dialog/common/common_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
constexpr int kWidth = 360;
const QColor kConfirmGold = QColor::fromRgba(0xFFF4B019u);
} // namespace

CommonDialog::CommonDialog(const QString &title, const QString &content,
                           std::function<void()> onConfirm, QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("commonDialog"));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    // The layout now dictates the dialog's size, so its height follows the wrapped message. The
    // width stays 360 because the head and the message are both fixed to it.
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_head = new MyAlertHeadPage(
        title, [this] { dismiss(); }, this);
    m_head->setFixedWidth(kWidth);
    column->addWidget(m_head);

    m_content = new QLabel(content, this);
    m_content->setObjectName(QStringLiteral("content"));
    // Markup in a message is shown literally instead of being detected as rich text.
    m_content->setTextFormat(Qt::PlainText);
    m_content->setWordWrap(true);
    m_content->setAlignment(Qt::AlignCenter);
    m_content->setContentsMargins(20, 0, 20, 0);
    // Wrapping needs a definite width: 360 less the two 20 margins leaves 320 for the text.
    m_content->setFixedWidth(kWidth);
    column->addSpacing(28);
    QFont font = m_content->font();
    font.setPixelSize(16);
    m_content->setFont(font);
    column->addWidget(m_content);
    column->addSpacing(28);

    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(20);
    buttons->addStretch();
    auto *cancel = new RaisedButton("取消", this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFixedSize(100, 32);
    connect(cancel, &QPushButton::clicked, this, &CommonDialog::dismiss);
    m_cancel = cancel;
    auto *ok = new RaisedButton("确定", this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setFixedSize(100, 32);
    connect(ok, &QPushButton::clicked, this, &CommonDialog::confirm);
    m_ok = ok;
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    buttons->addStretch();
    column->addLayout(buttons);

    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

CommonDialog *CommonDialog::show(const QString &title, const QString &content,
                                 std::function<void()> onConfirm)
{
    auto *dialog = new CommonDialog(title, content, std::move(onConfirm));
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    options.confirmation = true;
    options.confirmButton = dialog->m_ok;
    kit::Overlay::present(dialog, options);
    return dialog;
}

QString CommonDialog::content() const { return m_content->text(); }

void CommonDialog::dismiss() { kit::Overlay::dismiss(this); }

// An empty callback is allowed and only closes the dialog; calling an empty std::function would
// throw.
void CommonDialog::confirm()
{
    // Closing may delete this dialog: keep the callback first.
    std::function<void()> onConfirm = m_onConfirm;
    dismiss();
    if (onConfirm)
        onConfirm();
}

void CommonDialog::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    // Changing a copy of the label's palette keeps its other colour roles.
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::WindowText, colors.color02);
    m_content->setPalette(palette);
    // The members are plain QPushButton pointers; the casts hold because the constructor stores
    // only RaisedButton objects in them.
    static_cast<RaisedButton *>(m_cancel)->setColors(colors.color47, colors.color02);
    static_cast<RaisedButton *>(m_ok)->setColors(kConfirmGold, QColor::fromRgba(0xFF222222u));
    // Qt can't know that m_background changed, so the repaint is requested here.
    update();
}

void CommonDialog::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }
