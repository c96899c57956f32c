/*
 * Holds one quote snapshot as plain values, optional figures and lists for the two sides of the
 * book.
 */
#pragma once
// One quote snapshot of the market-data service; keys are the quote field names.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct TickInfo
{
    QString contractNo1;
    QString tapidtstamp;
    double qOpeningPrice = 0;
    double qLastPrice = 0;
    double qHighPrice = 0;
    double qLowPrice = 0;
    // An empty optional keeps a missing figure apart from a real 0, which the plain doubles cannot
    // do; test it before use.
    std::optional<double> qTotalQty;
    std::optional<double> qTotalTurnover;
    double qAveragePrice = 0;
    // Prices and quantities are separate lists, and the type does not force equal lengths, so
    // check both sizes before reading them by one index.
    QList<double> qBidPrice;
    QList<qint64> qBidQty;
    QList<double> qAskPrice;
    QList<qint64> qAskQty;
    double qChangeRate = 0;
    double qChangeValue = 0;
    double qPreClosingPrice = 0;
    std::optional<double> qTurnoverRatio;
    double qPeRate = 0;
    double qDynPbRate = 0;
    std::optional<double> qVolRatio;
    double qCirculationAmount = 0;
    double qTotalShares = 0;
    double qMarketValue = 0;
    QString qMoneyType;
    std::optional<double> qEntrustRate;
    std::optional<double> qAmplitude;
    double qLimitUpPrice = 0;
    double qLimitDownPrice = 0;

    QUORVEX_RECORD(TickInfo)
};
