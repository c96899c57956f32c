#pragma once
// Fields of the current option contracts: the status filter and the two search texts. The
// rows themselves are session state (MainState.optionList).

#include <QStringList>

#include "kit/text_controller.h"

struct OptionTradeState
{
    // Filter labels (translation keys) and the status codes sent for them, in the same order.
    QStringList statusList { QStringLiteral("全部"), QStringLiteral("待上传"),
                             QStringLiteral("待审核-新增"), QStringLiteral("待审核-行权"),
                             QStringLiteral("生效中") };
    QStringList statusTypeList { QString(), QStringLiteral("6"), QStringLiteral("1"),
                                 QStringLiteral("7"), QStringLiteral("2") };
    int statusIndex = 0;
    kit::TextController contractNoController;
    kit::TextController codeOrNameController;
};
