#pragma once
// Request of an e-mailed verification code for a bank-card change.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct ReqSendVefCode
{
    QString email;
    QString type;

    QUORVEX_RECORD(ReqSendVefCode)
};
