/*
 * Shows the stored bank data of an institution as a column of captioned, disabled fields. One
 * table drives the rows: each entry gives the caption key, the object name and the value, and row
 * finds a field again by that object name. The values are read once at construction, so a later
 * change of the card does not appear in an open view.
 */
#include "dialog/mine/bank_card/card_check_organ_page.h"

#include <QVBoxLayout>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/widget_refresh.h"
#include "widgets/dialog_panel.h"

CardCheckOrganPage::CardCheckOrganPage(const BankCardListModel &card, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CardCheckOrganPage"));
    setFixedSize(kWidth, kHeight);
    const QxColorConfig colors;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(14);
    // With no controller to end, the close icon dismisses the overlay directly.
    column->addWidget(new MyAlertHeadPage(
        tr_("查看银行卡"), [this] { kit::Overlay::dismiss(this); }, this));
    // The second column is a contract with callers of row: renaming an entry makes their lookup
    // return null.
    const std::tuple<const char *, const char *, QString> rows[] = {
        { "银行账户名", "accountNameRow", card.bankAccount },
        { "银行账号", "accountRow", card.cardNoEdit },
        { "银行名称", "bankNameRow", card.bankName },
        { "SWIFT代码", "swiftRow", card.swiftCode },
        { "汇款路径号码", "pathRow", card.pathCode },
        { "银行地址", "addressRow", card.bankAddress },
    };
    for (const auto &[key, name, value] : rows) {
        FieldDisablePage::Options options;
        options.isBorder = false;
        // As wide as the captions of the current language need ("Remittance route No."); the box
        // gives way so the rows keep the dialog's width.
        options.textWidth = DialogPanel::captionWidth(
            { "银行账户名", "银行账号", "银行名称", "SWIFT代码", "汇款路径号码", "银行地址" }, 14,
            100);
        // Caption and box share at most 330 of the 360 pixels. A caption of 100 leaves the box its
        // full 220, and one of 150 cuts it to 180; the box starts to shrink above 110.
        options.fieldWidth = std::min(220, 330 - options.textWidth);
        auto *row
            = new FieldDisablePage(tr_(key), colors.color37, value, colors.color39, options, this);
        row->setObjectName(QString::fromLatin1(name));
        column->addWidget(row);
    }
    // Takes the spare height of the fixed-size dialog, so the rows stay together at the top.
    column->addStretch(1);
    WidgetRefresh::attach(this, [this] { FundsFormParts::paintPanel(this); });
}

// The page keeps no reference to the card, so the argument need not outlive this call.
CardCheckOrganPage *CardCheckOrganPage::open(const BankCardListModel &card)
{
    auto *page = new CardCheckOrganPage(card);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

// Returns null when no field has that name.
FieldDisablePage *CardCheckOrganPage::row(const QString &objectName) const
{
    return findChild<FieldDisablePage *>(objectName);
}
