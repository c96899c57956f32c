#pragma once
// The institution transfer dialog's data: both accounts, the currency, the reference amount
// of the out account in that currency, the amount and the remark.

#include <QList>
#include <QString>
#include <optional>

#include "kit/text_controller.h"
#include "services/bean/fx_cash_model.h"
#include "services/bean/my_transfer_list_model.h"

struct MyTransferState
{
    kit::TextController moneyController;
    kit::TextController optionController;
    QList<MyTransferListModel> transferList;
    std::optional<FxCashModel> fxCash;
    int currencyIndex = 0; // 0 none, 1 HKD, 2 CNH
    QString outAccountText;
    QString inAccountText;
    QString referenceText = QStringLiteral("--");
    QString sourceId;
    QString targetId;
    double referenceMoney = 0;
    QString remark;
    bool isOutPicker = false;
    QString accountNo;
    // A transfer is on its way: the form starts nothing else until its reply.
    bool submitting = false;
};
