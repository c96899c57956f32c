/*
 * Builds a one-button notice whose limit show() looks up from the configuration for the algo type
 * and fixes at construction, so a later configuration change does not alter an open notice.
 */
#include "pages/trade/algo/view/trade_num_warn.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "pages/trade/algo/tool/algo_tool.h"
#include "services/bean/algo_time_info.h"
#include "utils/translation/translate.h"
#include "widgets/line_limited_label.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

TradeNumWarn::TradeNumWarn(qint64 limitNum, QWidget *parent)
    : ConfirmPanel("提示", Header::Alert, parent)
    , m_limitNum(limitNum)
{
    setObjectName(QStringLiteral("tradeNumWarn"));
    auto *row = addRow();
    auto *message = addWrappedValue(row, QString(), QStringLiteral("message"));
    // The callback holds the number by value because it can run again after the constructor's
    // parameter is gone.
    WidgetRefresh::attach(message, [message, limitNum] {
        message->setText(tr_("算法单x上限", { QString::number(limitNum) }));
    });
    body()->addSpacing(6);
    auto *buttons = addRow();
    // Equal stretches on both sides keep the 120-wide button centred.
    buttons->addStretch(1);
    auto *ok = addButton(buttons, "确定", QStringLiteral("okButton"), true, [this] { dismiss(); });
    ok->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ok->setFixedWidth(120);
    buttons->addStretch(1);
    finish();
}

TradeNumWarn *TradeNumWarn::show(const std::optional<AlgoTimeInfo> &info, int algoType)
{
    auto *warn = new TradeNumWarn(AlgoTool::subOrderLimit(info, algoType));
    present(warn);
    return warn;
}
