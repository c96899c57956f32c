#pragma once
// The offline-deposit notice: the card paid from, the amount and the receipt pictures.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct ReqTradeOfflineGolden
{
    qint64 bankid = 0;
    qint64 cyn = 0;
    QString money;
    QString files;
    QString targetCurrency;

    // The "files" value: the object ids of the uploaded receipts that exist, first picture first.
    static QString joinFiles(const QString &first, const QString &second);

    QUORVEX_RECORD(ReqTradeOfflineGolden)
};
