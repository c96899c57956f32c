/*
 * Lays out a fixed help panel, a lead line, a two-column grid of English field names with their
 * Chinese meaning and a note, and shows it centred through PopToastManager. The constructor does
 * all the building and show() only works out the position. The panel is closed through the same
 * manager that shows it.
 */
#include "dialog/mine/bank_card/my_other_detail_pop_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/pop_toast_manager.h"

MyOtherDetailPopPage::MyOtherDetailPopPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("otherDetailHelp"));
    setFixedSize(360, 410);
    // Panel and label colours are read once during construction; nothing here repaints an open
    // panel.
    FundsFormParts::paintPanel(this);
    const QxColorConfig colors;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(14);
    // Not looked up in the translation tables: the same texts in both languages.
    column->addWidget(new MyAlertHeadPage(
        QStringLiteral("其他银行详细信息"), [] { PopToastManager::instance()->dissmiss(); },
        this));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 0, 20, 0);
    body->setSpacing(14);
    QLabel *lead = FundsFormParts::label(this, QStringLiteral("请用英文填写以下信息:"), 14);
    FundsFormParts::setColor(lead, colors.color37);
    body->addWidget(lead);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(12);
    // The literals are UTF-8 bytes, hence fromUtf8() below. The array order is the order of the
    // grid rows.
    const std::pair<const char *, const char *> rows[] = {
        { "Beneficiary's Name", "账户名" }, { "Beneficiary's Bank", "银行名称" },
        { "Swift Code", "Swift代码" },       { "Bank Address", "银行地址" },
        { "Bank Code", "银行代码" },
    };
    int r = 0;
    for (const auto &[english, chinese] : rows) {
        QLabel *name = FundsFormParts::label(this, QString::fromUtf8(english), 14);
        // The body is 360 - 2 * 20 = 320 wide, so 200 for the English name leaves 120 for its
        // meaning.
        name->setFixedWidth(200);
        FundsFormParts::setColor(name, colors.color39);
        QLabel *meaning = FundsFormParts::label(this, QString::fromUtf8(chinese), 14);
        FundsFormParts::setColor(meaning, colors.color37);
        grid->addWidget(name, r, 0);
        grid->addWidget(meaning, r, 1);
        ++r;
    }
    body->addLayout(grid);
    body->addSpacing(10);
    QLabel *note = FundsFormParts::label(
        this,
        QStringLiteral("信息之间请使用\",\"分隔；如有不清楚的信息，请与银行客服联系。"), 12,
        "otherDetailNote");
    note->setWordWrap(true);
    FundsFormParts::setColor(note, colors.color44);
    body->addWidget(note);
    // Takes the spare height, so the texts stay together at the top.
    body->addStretch(1);
    column->addLayout(body, 1);
}

MyOtherDetailPopPage *MyOtherDetailPopPage::show(QWidget *context)
{
    auto *help = new MyOtherDetailPopPage;
    QWidget *window = context->window();
    // The overlay's window is preferred for centring; the window of `context` serves when there is
    // no overlay or it has no window.
    if (kit::Overlay *overlay = kit::Overlay::instance(); overlay && overlay->window())
        window = overlay->window();
    // A window 1200 wide gives (1200 - 360) / 2 = 420. The 360 and 410 here and in the buildUI()
    // call repeat the constructor's fixed size and must change together with it.
    const int left = (window->width() - 360) / 2;
    const int top = (window->height() - 410) / 2;
    PopToastManager::instance()->buildUI(help, context, left, top, 410, 0, 0, 360);
    return help;
}
