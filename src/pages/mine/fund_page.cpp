/*
 * Builds a fixed 500-wide panel from a title bar, a divider and a grid with one row per entry of
 * kDefinitions, and presents it as an overlay dialog. The texts are laid out once, in the
 * constructor, and the panel's height follows from them. open() creates and presents a page, and
 * the title bar's callback closes it through dismiss().
 */
#include "pages/mine/fund_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"

namespace {

struct FundRow
{
    const char *label;
    const char *definition;
};

// The array size is tied to kRows: an extra entry does not compile, and a missing one would leave
// null pointers for the loop to read. Both texts go through tr_, so they double as translation
// keys.
const FundRow kDefinitions[FundPage::kRows] = {
    { "当前本金", "等同净资产" },
    { "维持保证金",
      "所有股票的维持保证金之和，一只股票的维持保证金=该股票市值 * 该股票保证金比例" },
    { "可用本金", "当前本金-维持保证金" },
    { "净转入", "机构内转净转入+换汇净换入" },
    { "净入金", "总入金－总出金" },
    { "持仓市值", "所有持仓股票的港币市值之和" },
    { "科/创业板市值", "创业板与科创板的港币市值之和" },
    { "融资风险率", "维持保证金/当前本金" },
    { "总盈亏", "当前本金-净入金+提现冻结" },
    { "持仓盈亏", "最新价*持仓股数*当日客户卖出汇率-持仓成本*持仓股数*开仓日客户买入汇率" },
    { "今日盈亏", "指以当前股价和当日参考汇率计算的今日港币盈亏" },
};

} // namespace

FundPage::FundPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FundPage"));
    // A QWidget subclass paints its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    const QxColorConfig colors;
    setStyleSheet(QStringLiteral("#FundPage{background:%1;}").arg(colors.color01.name()));
    setFixedWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 20);
    column->setSpacing(0);
    // The panel is held at the layout's size hint, so its height grows with the wrapped
    // definitions.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto *head = new BaseDialogTitleBar(
        tr_("资金字段说明"), [this] { dismiss(); }, this);
    head->setFixedWidth(kWidth);
    column->addWidget(head);
    auto *divider = new QWidget(this);
    divider->setFixedSize(kWidth, 1);
    divider->setAttribute(Qt::WA_StyledBackground);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(colors.color10.name()));
    column->addWidget(divider);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(20, 16, 20, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(10);
    const QString labelStyle
        = QStringLiteral("color:%1;font-size:14px;").arg(colors.color43.name(QColor::HexArgb));
    const QString textStyle
        = QStringLiteral("color:%1;font-size:14px;").arg(colors.color39.name(QColor::HexArgb));
    for (int i = 0; i < kRows; ++i) {
        QString labelText = tr_(kDefinitions[i].label);
        // Index 9 is "持仓盈亏". The number depends on the order of kDefinitions, so moving that row
        // means changing it here too.
        if (i == 9)
            labelText += QStringLiteral("(HKD)");
        auto *label = new QLabel(labelText, this);
        label->setObjectName(QStringLiteral("label_%1").arg(i));
        label->setFixedWidth(100);
        label->setWordWrap(true);
        label->setStyleSheet(labelStyle);
        auto *colon = new QLabel(QStringLiteral("："), this);
        colon->setStyleSheet(textStyle);
        auto *text = new QLabel(tr_(kDefinitions[i].definition), this);
        text->setObjectName(QStringLiteral("definition_%1").arg(i));
        text->setWordWrap(true);
        // The three columns fill the panel exactly: 500 less two margins of 20 and the label's 100
        // leaves 360, and the colon's own width comes off that.
        text->setFixedWidth(kWidth - 40 - 100 - colon->sizeHint().width());
        text->setStyleSheet(textStyle);
        grid->addWidget(label, i, 0, Qt::AlignTop);
        grid->addWidget(colon, i, 1, Qt::AlignTop);
        grid->addWidget(text, i, 2, Qt::AlignTop);
    }
    column->addLayout(grid);
}

FundPage *FundPage::open()
{
    auto *page = new FundPage;
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = true;
    kit::Overlay::present(page, options);
    return page;
}

void FundPage::dismiss() { kit::Overlay::dismiss(this); }
