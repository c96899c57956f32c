/*
 * Keeps nearly every value optional, so that code showing a row can tell a missing value from an
 * empty one.
 */
#pragma once
// One row of the capital-flow, fee, profit-and-loss and transfer histories.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct FundDetailsInfo
{
    std::optional<qint64> status;
    std::optional<QString> statusStr;
    std::optional<QString> createDate;
    std::optional<QString> checkdate;
    std::optional<QString> currency;
    // Amounts stay as text; this record neither parses nor rounds them.
    std::optional<QString> money;
    std::optional<QString> targetAccount;
    std::optional<QString> sourceAccount;
    std::optional<QString> orderNo;
    std::optional<QString> dealNo;
    std::optional<QString> tradeTime;
    std::optional<QString> mark;
    std::optional<QString> stockName;
    std::optional<QString> stockCode;
    std::optional<QString> targetMoney;
    std::optional<QString> typestr;
    std::optional<QString> targetCurrency;
    // Not optional, unlike the fields above: 0 may be a sent value or the fallback.
    qint64 type = 0;
    qint64 direction = 0;

    QUORVEX_RECORD(FundDetailsInfo)
};
