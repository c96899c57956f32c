#pragma once
// One account of an institution, a source or target of an internal transfer.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct MyTransferListModel
{
    QString id;
    QString organCode;
    QString name;
    QString money;

    QUORVEX_RECORD(MyTransferListModel)
};
