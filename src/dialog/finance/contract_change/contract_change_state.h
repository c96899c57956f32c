#pragma once
// The ratio-change dialog's data: the configured ratios with their lines, and the new ratio
// with its lines.

#include <QList>
#include <QString>

#include "pages/mine/finance_apply/configuration_item.h"

struct ContractChangeState
{
    QList<ConfigurationItem> levelRateList;
    QList<ConfigurationItem> warnLineList;
    QList<ConfigurationItem> closeLineList;
    QString ratioStr; // content of the new ratio; the change sends it
    QString warnLineStr;
    QString closeLineStr;
    // The contract's ratio now.
    QString currentRate;
    // A change is on its way: the dialog sends nothing more until its reply.
    bool submitting = false;
};
