#pragma once
// Deleting a bank card, confirmed by the e-mailed code.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct ReqDeleteBankCard
{
    QString id;
    QString code;

    QUORVEX_RECORD(ReqDeleteBankCard)
};
