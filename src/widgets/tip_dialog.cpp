/*
 * Builds a message panel from the DialogPanel helpers and hands it to the overlay, which shows and
 * closes it. The close icon and the button both end in dismiss(). applyTheme() stores the
 * background that paintEvent() fills, and colours the text and button.
 */
#include "widgets/tip_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_panel.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

TipDialog::TipDialog(const QString &title, const QString &content, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tipDialog"));
    QVBoxLayout *column = DialogPanel::column(
        this, title, [this] { dismiss(); }, &m_titleBar);

    m_content = DialogPanel::addMessage(this, column, QStringLiteral("content"), content, 10);

    m_ok = new RaisedButton("确定", this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setMinimumSize(64, 32);
    connect(m_ok, &QPushButton::clicked, this, &TipDialog::dismiss);
    column->addWidget(m_ok, 0, Qt::AlignHCenter);

    // This comes last because attach() runs applyTheme() at once, and that uses m_content and m_ok
    // unchecked.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

TipDialog *TipDialog::show(const QString &title, const QString &content)
{
    // Created without a parent; present() takes the dialog over, with m_ok named as its confirm
    // button.
    auto *dialog = new TipDialog(title, content);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    options.confirmation = true;
    options.confirmButton = dialog->m_ok;
    kit::Overlay::present(dialog, options);
    return dialog;
}

QString TipDialog::content() const { return m_content->text(); }

void TipDialog::dismiss() { kit::Overlay::dismiss(this); }

void TipDialog::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    DialogPanel::setTextColor(m_content, colors.color33);
    // The fill follows the theme, while the dark button text is a fixed colour.
    m_ok->setColors(colors.color42, QColor(0xFF222222));
    update();
}

void TipDialog::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }
