/*
 * Lays out four fixed rows of caption and value and rewrites the values each time the controller
 * notifies. The title bar's close icon and the button both call the controller, whose
 * closeRequested signal then dismisses the page from the overlay. A row index means the same rate
 * in the captions, in the values and in the list of state fields that getCenterPart() reads, so
 * these orders must change together.
 */
#include "dialog/mine/today_rate_page.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/baseline_align.h"
#include "widgets/raised_button.h"

TodayRatePage::TodayRatePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TodayRatePage"));
    setAttribute(Qt::WA_StyledBackground);
    const QxColorConfig colors;
    // The id selector keeps the background on the page itself, so the child widgets do not inherit
    // it.
    setStyleSheet(QStringLiteral("#TodayRatePage{background:%1;}").arg(colors.color01.name()));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 30);
    column->setSpacing(0);
    // The page is held at its layout's size hint, so its height follows the content. The head and
    // the divider, both kWidth wide between zero side margins, keep the hint from falling below
    // that width.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto *head = new BaseDialogTitleBar(
        tr_("今日汇率"), [this] { m_logic->getTodayRateCancel(); }, this);
    head->setFixedWidth(kWidth);
    column->addWidget(head);
    auto *divider = new QWidget(this);
    divider->setFixedSize(kWidth, 1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(colors.color10.name()));
    column->addWidget(divider);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(20, 20, 20, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);
    // For each pair the sell rate comes before the buy rate, the order in which getCenterPart()
    // lists the state fields.
    const struct
    {
        const char *pair;
        const char *caption;
    } rows[4] = {
        { "CNY/HKD", "客户卖出汇率" },
        { "CNY/HKD", "客户买入汇率" },
        { "CNY/CNH", "客户卖出汇率" },
        { "CNY/CNH", "客户买入汇率" },
    };
    // The colour is written with its alpha as #AARRGGBB, which Qt style sheets accept. The closing
    // semicolon matters: the value labels append their font weight to this text.
    const QString textStyle
        = QStringLiteral("color:%1;font-size:14px;").arg(colors.color39.name(QColor::HexArgb));
    for (int i = 0; i < 4; ++i) {
        auto *label = new QLabel(QString::fromLatin1(rows[i].pair) + tr_(rows[i].caption), this);
        label->setObjectName(QStringLiteral("rateLabel_%1").arg(i));
        label->setStyleSheet(textStyle);
        m_values[i] = new QLabel(this);
        m_values[i]->setObjectName(QStringLiteral("rateValue_%1").arg(i));
        m_values[i]->setTextFormat(Qt::PlainText);
        m_values[i]->setStyleSheet(textStyle + QStringLiteral("font-weight:bold;"));
        m_captions[i] = label;
        // Both from the row's top, the value moved to the caption's baseline (getCenterPart).
        grid->addWidget(label, i, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(m_values[i], i, 1, Qt::AlignRight | Qt::AlignTop);
        grid->setColumnStretch(0, 1);
    }
    column->addLayout(grid);
    column->addSpacing(30);
    auto *known = new RaisedButton("我已知晓", this);
    // open() finds the button by this name to make it the confirm button; after a rename on one
    // side only, findChild() would return null and Enter would have no button.
    known->setObjectName(QStringLiteral("knownButton"));
    known->setFixedSize(95, 30);
    known->setShape(2, 0);
    known->setColors(colors.color43, QColor(0xFF1A1A1A));
    connect(known, &QPushButton::clicked, this, [this] { m_logic->getTodayRateCancel(); });
    column->addWidget(known, 0, Qt::AlignHCenter);

    connect(m_logic.get(), &TodayRateLogic::closeRequested, this, &TodayRatePage::dismiss);
    m_logic->bind(TodayRateLogic::kRatesId, this, [this] { getCenterPart(); });
    m_logic->bind(QString(), this, [this] { getCenterPart(); });
    // Fills the rows from the state as it is now, so the labels are not blank while no rate has
    // arrived.
    getCenterPart();
}

TodayRatePage *TodayRatePage::open()
{
    auto *page = new TodayRatePage;
    kit::Overlay::DialogOptions options;
    // A tap around the box only takes the keyboard focus away.
    options.dismissOnTapOutside = false;
    // Enter acknowledges as "我已知晓" does.
    options.confirmButton = page->findChild<QAbstractButton *>(QStringLiteral("knownButton"));
    kit::Overlay::present(page, options);
    return page;
}

void TodayRatePage::getCenterPart()
{
    const TodayRateState &s = m_logic->state();
    // Pointers into the controller's state, in row order: row 0 is the CNY/HKD sell rate and row 3
    // the CNY/CNH buy rate.
    const std::optional<QString> *values[4]
        = { &s.cnyHkdSell, &s.cnyHkdBuy, &s.cnyCnhSell, &s.cnyCnhBuy };
    for (int i = 0; i < 4; ++i) {
        // "0.0" stands for a rate that is absent, not for one the server sent as zero.
        m_values[i]->setText(values[i]->value_or(QStringLiteral("0.0")));
        // The value is bold and its caption is not, so the two are lined up again after each new
        // text.
        BaselineAlign::alignFirstLines(m_captions[i], m_values[i]);
    }
}

QLabel *TodayRatePage::captionLabel(int row) const
{
    // A row outside 0 to 3, such as -1 or 4, gives null instead of reading past the array.
    return row >= 0 && row < 4 ? m_captions[row] : nullptr;
}

QLabel *TodayRatePage::valueLabel(int row) const
{
    return row >= 0 && row < 4 ? m_values[row] : nullptr;
}

void TodayRatePage::dismiss() { kit::Overlay::dismiss(this); }
