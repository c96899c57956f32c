#pragma once
// The financing application panel's data: the configured choices, the client's period and
// ratio with the lines of that ratio, and the application in force when there is one.

#include <QList>
#include <QString>

#include "pages/mine/finance_apply/configuration_item.h"
#include "pages/mine/mine_finance_record/resp_finance_record.h"

struct FinanceApplyState
{
    QString periodStr;
    QString periodId;
    QString ratioStr;
    QString ratioId;
    QString warnLineStr;
    QString closeLineStr;
    QList<ConfigurationItem> effectMonthList;
    QList<ConfigurationItem> levelRateList;
    QList<ConfigurationItem> warnLineList;
    QList<ConfigurationItem> closeLineList;
    // The application in force; below 1 the panel shows the open form.
    qint64 applyId = 0;
    // The application in force as the server returned it; only the first is shown.
    QList<RespFinanceRecord> modelList;

    // An application is on its way: "申请" starts nothing until its reply.
    bool submitting = false;
    // An application was accepted and may still await its review: "申请" stays inert until a
    // load of the records lists no application under review.
    bool awaitingReview = false;

    bool readOnly() const { return applyId >= 1; }
};
