/*
 * Builds a read-only panel for one bank card and refreshes its texts from the logic's state. The
 * constructor sets the width and calls build(), which creates the widgets without card values;
 * redraw() then copies the state into the rows and shows either the region rows or the details
 * box. The object names given in build() are the link between the two steps, so they must match
 * the names listed in redraw(). Closing goes through the logic, whose closeRequested signal
 * dismisses the panel from the overlay.
 */
#include "dialog/mine/bank_card/card_check_pop_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/field_disable_page.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/widget_refresh.h"
#include "widgets/dialog_panel.h"

// Delegates to the constructor below, so both ways of creating the page share one setup.
CardCheckPopPage::CardCheckPopPage(QWidget *parent)
    : CardCheckPopPage(CardCheckPopLogic::currentState(), parent)
{ }

CardCheckPopPage::CardCheckPopPage(CardCheckPopState state, QWidget *parent)
    : QWidget(parent)
    , m_logic(this, std::make_unique<CardCheckPopLogic>(std::move(state)))
{
    setObjectName(QStringLiteral("CardCheckPopPage"));
    setFixedWidth(kWidth);
    build();
}

void CardCheckPopPage::build()
{
    CardCheckPopLogic *logic = m_logic.get();
    const QxColorConfig colors;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(12);
    column->addWidget(new MyAlertHeadPage(
        tr_("查看银行卡"), [logic] { logic->closeDialog(); }, this));

    // Captures by reference, which holds because the lambda is called only inside build(). The
    // caption width is measured over all seven captions for each row, so the values line up in one
    // column whichever caption is the longest.
    const auto addRow = [&](const char *key, const char *name, int height) {
        FieldDisablePage::Options options;
        options.isBorder = false;
        options.fieldHeight = height;
        // As wide as the captions of the current language need ("Card No.").
        options.textWidth = DialogPanel::captionWidth(
            { "姓名", "卡号/账号", "开户行", "国家/地区", "开户省", "开户市", "开户支行" }, 14,
            options.textWidth);
        auto *row = new FieldDisablePage(tr_(key), colors.color37, QString(), colors.color39,
                                         options, this);
        row->setObjectName(QString::fromLatin1(name));
        // row() searches this list by object name, and redraw() uses the result directly, so each
        // name in its table needs a row added here.
        m_rows.append(row);
        column->addWidget(row);
    };
    addRow("姓名", "nameRow", 28);
    addRow("卡号/账号", "cardRow", 28);
    addRow("开户行", "bankRow", 28);
    addRow("国家/地区", "countryRow", 30);
    addRow("开户省", "provinceRow", 28);
    addRow("开户市", "cityRow", 28);
    addRow("开户支行", "branchRow", 30);

    // An other-bank card: its details text, scrolling, from the top left.
    m_detailsRow = new QWidget(this);
    m_detailsRow->setObjectName(QStringLiteral("detailsRow"));
    auto *details = new QHBoxLayout(m_detailsRow);
    details->setContentsMargins(20, 0, 0, 0);
    details->setSpacing(0);
    m_detailsLabel = FundsFormParts::label(m_detailsRow, tr_("详细信息"), 14, "detailsLabel");
    m_detailsLabel->setFixedWidth(DialogPanel::captionWidth({ "详细信息" }, 14, 86));
    m_detailsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FundsFormParts::setColor(m_detailsLabel, colors.color37);
    details->addWidget(m_detailsLabel, 0, Qt::AlignTop);
    m_details = new QPlainTextEdit(m_detailsRow);
    m_details->setObjectName(QStringLiteral("detailsBox"));
    m_details->setReadOnly(true);
    // The box keeps this size for a text of any length: QPlainTextEdit wraps at its own width by
    // default, so long details need vertical scrolling only.
    m_details->setFixedSize(220, 150);
    m_details->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_details->setFrameShape(QFrame::NoFrame);
    QFont f = m_details->font();
    f.setPixelSize(14);
    m_details->setFont(f);
    FundsFormParts::styleScrollBar(m_details);
    QPalette detailsPalette = m_details->palette();
    // The transparent base and the viewport's disabled background fill work together to let the
    // panel show through behind the text.
    detailsPalette.setColor(QPalette::Base, Qt::transparent);
    detailsPalette.setColor(QPalette::Text, colors.color39);
    m_details->setPalette(detailsPalette);
    m_details->viewport()->setAutoFillBackground(false);
    details->addWidget(m_details);
    details->addStretch(1);
    column->addWidget(m_detailsRow);

    connect(logic, &CardCheckPopLogic::closeRequested, this,
            [this] { kit::Overlay::dismiss(this); });
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { FundsFormParts::paintPanel(this); });
    // The rows were created with empty values, so this call fills them and settles which ones are
    // visible before the page is presented.
    redraw();
}

CardCheckPopPage *CardCheckPopPage::open()
{
    auto *page = new CardCheckPopPage;
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

FieldDisablePage *CardCheckPopPage::row(const QString &objectName) const
{
    // Covers only the rows made by addRow; any other name, "detailsRow" and "detailsBox" included,
    // gives nullptr.
    for (FieldDisablePage *row : m_rows) {
        if (row->objectName() == objectName)
            return row;
    }
    return nullptr;
}

void CardCheckPopPage::redraw()
{
    const CardCheckPopState &s = m_logic->state();
    // kfBankName serves two places: the branch row here and the details box below. The isOtherBank
    // flag decides which of the two is seen.
    const std::pair<const char *, QString> values[] = {
        { "nameRow", s.realName },     { "cardRow", s.cardNumber },   { "bankRow", s.bankName },
        { "countryRow", s.country },   { "provinceRow", s.province }, { "cityRow", s.city },
        { "branchRow", s.kfBankName },
    };
    for (const auto &[name, value] : values) {
        FieldDisablePage *r = row(QString::fromLatin1(name));
        r->setValue(value);
        // True for the country, province, city and branch rows. With isOtherBank set, "cityRow"
        // gives !true || !true = false and is hidden, while "nameRow" gives !false = true and
        // stays; without the flag all seven rows show.
        const bool region = QByteArray(name) != "nameRow" && QByteArray(name) != "cardRow"
            && QByteArray(name) != "bankRow";
        r->setVisible(!region || !s.isOtherBank);
    }
    m_detailsRow->setVisible(s.isOtherBank);
    // Setting the text again would reset the cursor and the scroll position, so a redraw with the
    // same details leaves the reader's place alone.
    if (m_details->toPlainText() != s.kfBankName)
        m_details->setPlainText(s.kfBankName);
    // Hidden rows take no space in the layout, so the height is fitted again after the visibility
    // changes; the width stays fixed at kWidth.
    adjustSize();
}
