#include "pages/main/finance_remind_dialog_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

FinanceRemindDialogPage::FinanceRemindDialogPage(const QString &expireDate, qint64 applyId,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
    , m_expireDate(expireDate)
    , m_applyId(applyId)
{
    setObjectName(QStringLiteral("financeRemindDialog"));
    setFixedSize(350, 186);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_titleBar = new BaseDialogTitleBar(
        tr_("提示"), [this] { dismiss(); }, this);
    column->addWidget(m_titleBar);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_message->setContentsMargins(20, 20, 20, 20);
    QFont font = m_message->font();
    font.setPixelSize(14);
    m_message->setFont(font);
    column->addWidget(m_message, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 20);
    buttons->setSpacing(16);
    buttons->addStretch(1);
    m_noRemind = new RaisedButton("不再提醒", this);
    m_noRemind->setObjectName(QStringLiteral("noRemindButton"));
    m_gotIt = new RaisedButton("知道了", this);
    m_gotIt->setObjectName(QStringLiteral("gotItButton"));
    for (RaisedButton *button : { m_noRemind, m_gotIt }) {
        button->setFixedSize(80, 26);
        button->setShape(2, 0);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(m_gotIt, &QPushButton::clicked, this, &FinanceRemindDialogPage::dismiss);
    connect(m_noRemind, &QPushButton::clicked, this, [this] {
        if (FinanceRemindDialogLogic *logic = m_logic.get())
            logic->financeExpireRemind(m_applyId);
    });
    if (FinanceRemindDialogLogic *logic = m_logic.get())
        connect(logic, &FinanceRemindDialogLogic::finished, this,
                &FinanceRemindDialogPage::dismiss);

    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

FinanceRemindDialogPage *FinanceRemindDialogPage::show(const QString &expireDate, qint64 applyId)
{
    auto *dialog = new FinanceRemindDialogPage(expireDate, applyId);
    if (kit::Overlay *overlay = kit::Overlay::instance()) {
        kit::Overlay::DialogOptions options;
        options.dismissOnTapOutside = false;
        overlay->showDialog(dialog, options);
    } else {
        dialog->QWidget::show();
    }
    return dialog;
}

QString FinanceRemindDialogPage::message(const QString &expireDate)
{
    return tr_("融资合同到期1") + expireDate + tr_("融资合同到期2");
}

void FinanceRemindDialogPage::dismiss()
{
    if (kit::Overlay *overlay = kit::Overlay::instance(); overlay && overlay->closeDialog(this))
        return;
    hide();
    deleteLater();
}

void FinanceRemindDialogPage::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("提示"));
    m_message->setText(message(m_expireDate));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, colors.color39);
    m_message->setPalette(palette);
    m_noRemind->setColors(QColor::fromRgba(0xFF34393Fu), Qt::white);
    m_gotIt->setColors(QColor::fromRgba(0xFFF4B019u), QColor::fromRgba(0xFF222222u));
    update();
}

void FinanceRemindDialogPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
