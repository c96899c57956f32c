/*
 * Wraps the parent orders together with the reply's `code` and `msg`.
 */
#pragma once
// Reply of the algorithmic-order list.

#include <QList>
#include <QString>

#include "services/bean/trade_algorithm_detail.h"
#include "services/bean/record_codec.h"

struct TradeAlgorithmList
{
    // Text, not a number, so compare it with strings.
    QString code;
    QList<TradeAlgorithmDetail> data;
    QString msg;

    QUORVEX_RECORD(TradeAlgorithmList)
};
