#pragma once
// Request to e-mail one statement.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct ReqSendBill
{
    QString date;

    QUORVEX_RECORD(ReqSendBill)
};
