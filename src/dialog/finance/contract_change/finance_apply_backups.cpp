/*
 * Shows what a ratio change means, asks whether to go on, and runs the caller's action on "确定".
 * The constructor creates empty labels, and the refresh callback fills in texts and colours and
 * then resizes the panel. That resize depends on sizeHint(), which computes the height for the
 * panel's fixed width.
 */
#include "dialog/finance/contract_change/finance_apply_backups.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

FinanceApplyBackups::FinanceApplyBackups(std::function<void()> onConfirm, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FinanceApplyBackups"));
    setFixedWidth(390);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(12);
    auto *head = new MyAlertHeadPage(
        tr_("融资变更确认"), [this] { kit::Overlay::dismiss(this); }, this);
    column->addWidget(head);
    QLabel *text = FundsFormParts::label(this, QString(), 14, "backupsText");
    text->setWordWrap(true);
    text->setContentsMargins(20, 0, 20, 0);
    column->addWidget(text);
    QLabel *ask = FundsFormParts::label(this, QString(), 14, "backupsAsk");
    ask->setContentsMargins(20, 0, 20, 0);
    column->addWidget(ask);
    auto *confirm = new RaisedButton("确定", this);
    confirm->setObjectName(QStringLiteral("backupsConfirm"));
    confirm->setFixedSize(80, 30);
    // The callback is moved into the connection and lives as long as it; an empty one makes the
    // click do nothing.
    connect(confirm, &QPushButton::clicked, this, [onConfirm = std::move(onConfirm)] {
        if (onConfirm)
            onConfirm();
    });
    column->addWidget(confirm, 0, Qt::AlignHCenter);
    WidgetRefresh::attach(this, [this, head, text, ask, confirm] {
        FundsFormParts::paintPanel(this);
        const QxColorConfig colors;
        // The title is set again on each refresh, as are the two paragraphs, so they follow the
        // current language.
        head->setTitle(tr_("融资变更确认"));
        // Line height 1.8 for both paragraphs.
        const auto spaced = [](const QString &t) {
            // The text becomes HTML only to carry the line height, so it is escaped first: "a<b"
            // turns into "a&lt;b" and shows as written.
            return QStringLiteral("<div style=\"line-height:180%;\">%1</div>")
                .arg(t.toHtmlEscaped());
        };
        text->setTextFormat(Qt::RichText);
        text->setText(spaced(tr_("融资变更文本提示")));
        ask->setTextFormat(Qt::RichText);
        ask->setText(spaced(tr_("是否确认申请变更?")));
        FundsFormParts::setColor(text, colors.color39);
        FundsFormParts::setColor(ask, colors.color39);
        confirm->setColors(colors.color42, QColor(0xFF222222));
        // New text can wrap onto a different number of lines; this takes the height from
        // sizeHint() again.
        adjustSize();
    });
}

QSize FinanceApplyBackups::sizeHint() const
{
    // The layout's own hint is as wide as the text on few lines, and a height taken at that
    // width leaves the text on the panel's narrower width cut.
    return { width(), layout()->totalHeightForWidth(width()) };
}

FinanceApplyBackups *FinanceApplyBackups::open(std::function<void()> onConfirm)
{
    auto *page = new FinanceApplyBackups(std::move(onConfirm));
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    options.confirmation = true;
    // Found by the object name given in the constructor; if the two names differ, findChild()
    // returns null.
    options.confirmButton = page->findChild<QAbstractButton *>(QStringLiteral("backupsConfirm"));
    kit::Overlay::present(page, options);
    return page;
}
