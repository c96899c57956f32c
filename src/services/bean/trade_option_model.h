/*
 * Keeps the contract's values together with its exercise records, most amounts as text and only
 * `openPrice` and `price` as doubles for calculation.
 */
#pragma once
// One over-the-counter option contract with its exercise records. `price` follows the live
// quotes of the underlying instrument.

#include <QList>
#include <QString>

#include "services/bean/option_exercise_detail.h"
#include "services/bean/record_codec.h"

struct TradeOptionModel
{
    qint64 id = 0;
    qint64 marketId = 0;
    QString ykmoney;
    QString canNominalPrincipal;
    QString canNominalPrice;
    QString canNominalDate;
    QString buySelldirection;
    QString lastPrice;
    qint64 marketType = 0;
    QString contractNo;
    qint64 mType = 0;
    // The same texts serve as fallbacks in the schema, so a default-made record agrees with one
    // read without these keys.
    QString principal = QStringLiteral("0");
    QString feeRate = QStringLiteral("0%");
    double openPrice = 0;
    double price = 0;
    QString innerCode;
    QString commodity;
    QString code;
    QString dueDate;
    QString cny;
    QString structStr;
    QString accountCurrency;
    QString principalCny;
    QString optionFeeCurrency;
    QString settlePriceCurrency;
    QString optionStyleStr;
    // Stored under the JSON key `struct`, which C++ reserves; `structStr` is a separate key with
    // its own value.
    QString structCode;
    QString timeLimit;
    QString tradeDate;
    QString optionFee;
    QString optionRate;
    qint64 stopType = 0;
    QString stopTypeStr;
    QString stopDate;
    QString settleMoney;
    QString file1;
    QString file2;
    qint64 status = 0;
    QString statusStr;
    qint64 isCanNominal = 0;
    QList<OptionExerciseDetail> optionexerciseList;
    // One record held by value, not a list as the name suggests, so it exists even when the JSON
    // brought none.
    OptionExerciseDetail checkOptionexerciseList;

    QUORVEX_RECORD(TradeOptionModel)
};
