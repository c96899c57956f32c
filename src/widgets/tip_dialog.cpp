#include "widgets/tip_dialog.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

TipDialog::TipDialog(const QString &title, const QString &content, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tipDialog"));
    setFixedWidth(350);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    column->setSizeConstraint(QLayout::SetFixedSize);

    m_titleBar = new BaseDialogTitleBar(
        title, [this] { dismiss(); }, this);
    m_titleBar->setFixedWidth(350);
    column->addWidget(m_titleBar);

    auto *contentBox = new QVBoxLayout;
    contentBox->setContentsMargins(20, 20, 20, 10);
    m_content = new QLabel(content, this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setWordWrap(true);
    m_content->setTextFormat(Qt::PlainText);
    m_content->setFixedWidth(350 - 40);
    QFont f = m_content->font();
    f.setPixelSize(14);
    m_content->setFont(f);
    contentBox->addWidget(m_content);
    column->addLayout(contentBox);

    m_ok = new RaisedButton("确定", this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setMinimumSize(64, 32);
    connect(m_ok, &QPushButton::clicked, this, &TipDialog::dismiss);
    column->addWidget(m_ok, 0, Qt::AlignHCenter);

    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

TipDialog *TipDialog::show(const QString &title, const QString &content)
{
    auto *dialog = new TipDialog(title, content);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(dialog, options);
    return dialog;
}

QString TipDialog::content() const { return m_content->text(); }

void TipDialog::dismiss() { kit::Overlay::dismiss(this); }

void TipDialog::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::WindowText, colors.color33);
    m_content->setPalette(palette);
    m_ok->setColors(colors.color42, QColor(0xFF222222));
    update();
}

void TipDialog::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }
