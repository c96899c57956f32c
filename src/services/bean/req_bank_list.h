#pragma once
// Request of the bank-card list ("1" card list and deposit, "2" withdrawal).

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct ReqBankList
{
    QString type;

    QUORVEX_RECORD(ReqBankList)
};
