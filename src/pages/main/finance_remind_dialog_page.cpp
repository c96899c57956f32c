/*
 * Builds the reminder dialog and ties its buttons to closing or to the request. The constructor
 * creates the widgets, while applyTheme fills in the message and the colours and fits the size to
 * the translated text. The stop button calls the logic, whose finished signal leads to dismiss;
 * the other button and the title bar's close action go there directly. A failed request emits no
 * finished signal, so the dialog stays.
 */
#include "pages/main/finance_remind_dialog_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
// A button of at least the given width that grows to fit a longer translation.
void fitWidth(RaisedButton *button, const char *key, int minWidth)
{
    // The text gets 12 spare pixels: with a minimum of 80, a text of 60 needs 72 and the button
    // stays at 80, while one of 90 makes it 102.
    const int text = button->fontMetrics().horizontalAdvance(tr_(key)) + 12;
    button->setFixedWidth(std::max(minWidth, text));
}
} // namespace

FinanceRemindDialogPage::FinanceRemindDialogPage(const QString &expireDate, qint64 applyId,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_logic(this)
    , m_expireDate(expireDate)
    , m_applyId(applyId)
{
    setObjectName(QStringLiteral("financeRemindDialog"));
    // 350 by 186; a longer translation makes it taller rather than cutting the text.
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
    // The date is put into the text as it came, so it must not be read as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = m_message->font();
    font.setPixelSize(14);
    m_message->setFont(font);
    // 350 less the 20-pixel margins on both sides leaves 310; with the width fixed, the height of
    // the wrapped text follows from its length.
    m_message->setFixedWidth(350 - 40);
    auto *messageBox = new QVBoxLayout;
    messageBox->setContentsMargins(20, 20, 20, 20);
    messageBox->addWidget(m_message);
    column->addLayout(messageBox);
    column->addStretch(1);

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
    // Connected once here rather than on each click, so repeated clicks do not add further
    // connections.
    if (FinanceRemindDialogLogic *logic = m_logic.get())
        connect(logic, &FinanceRemindDialogLogic::finished, this,
                &FinanceRemindDialogPage::dismiss);

    // The message label has no text until applyTheme runs, and the button colours are set only
    // there.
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
        // The static show of this class hides the inherited one, so the base class has to be
        // named.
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
    // When the overlay reports that it closed the dialog, nothing is left to do. Without an
    // overlay, or when it does not, the dialog hides and deletes itself.
    if (kit::Overlay *overlay = kit::Overlay::instance(); overlay && overlay->closeDialog(this))
        return;
    hide();
    // Deletion waits for the event loop, because dismiss can run inside a click signal of the
    // dialog's own button.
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
    fitWidth(m_noRemind, "不再提醒", 80);
    fitWidth(m_gotIt, "知道了", 80);
    QLayout *column = layout();
    // The texts and button widths have just changed, so cached layout sizes must be dropped before
    // the height is asked for.
    column->invalidate();
    const int needed
        = column->hasHeightForWidth() ? column->heightForWidth(350) : column->sizeHint().height();
    // A needed height of 150 keeps the dialog at 186; one of 210 makes it 210 high.
    setFixedHeight(std::max(186, needed));
    update();
}

void FinanceRemindDialogPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
