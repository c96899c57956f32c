#pragma once
// One algorithmic parent order (TWAP, VWAP or Trigger); every value may be absent.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct TradeAlgorithmDetail
{
    std::optional<qint64> id;
    std::optional<qint64> uid;
    std::optional<QString> algoName;
    std::optional<QString> name;
    std::optional<QString> code;
    QString innerCode;
    std::optional<QString> price;
    std::optional<QString> num;
    std::optional<qint64> tradeType;
    std::optional<QString> tradeTypeName;
    std::optional<QString> startTime;
    std::optional<QString> endTime;
    std::optional<QString> weiTuoRate;
    std::optional<QString> cengJiaoRate;
    std::optional<QString> status;
    std::optional<QString> statusName;
    std::optional<QString> priceTypeName;
    std::optional<QString> createTime;
    std::optional<QString> mark;
    std::optional<QString> trigger_condition;
    std::optional<QString> trigger_price;

    // The highlight of the chosen row; never in JSON.
    bool isSelected = false;

    QUORVEX_RECORD(TradeAlgorithmDetail)
};
