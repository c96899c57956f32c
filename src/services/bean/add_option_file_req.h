#pragma once
// One uploaded document registered on an option contract.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct AddOptionFileReq
{
    QString fileName;
    QString url;

    QUORVEX_RECORD(AddOptionFileReq)
};
