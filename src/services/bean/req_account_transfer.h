#pragma once
// An internal transfer between two accounts of an institution.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct ReqAccountTransfer
{
    QString sourceid;
    QString targetid;
    double money = 0;
    QString mark;
    QString currency;

    QUORVEX_RECORD(ReqAccountTransfer)
};
