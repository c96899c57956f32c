#pragma once
// The withdrawable amount of one currency and the penalty-interest rate of a withdrawal.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct FxCashModel
{
    double currentCash = 0;
    double interest = 0;
    double withDrawcash = 0;
    double remainderCash = 0;
    double levleRecordId = 0;

    QUORVEX_RECORD(FxCashModel)
};
