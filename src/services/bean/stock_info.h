#pragma once
// One instrument, market index or hot sector: the 14 fields that travel as JSON and the
// quote fields that screens fill in memory. Shared by pointer between the reference store and
// every screen, which write the quote fields in place.

#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "services/bean/record_codec.h"

struct StockInfo
{
    qint64 id = 0;
    QString name {};
    QString code {};
    QString innerCode {};
    QString marketNo {};
    qint64 type = 0;
    double lastPrice = 0;
    double closePrice = 0;
    double riseNum = 0;
    double risePercent = 0;
    qint64 state = 0;
    qint64 modifyTime = 0;
    qint64 tradeState = 0;
    std::optional<qint64> stockType {};

    // Quote fields, never in JSON.
    QString quoteTime {};
    double openingPrice = 0;
    double highPrice = 0;
    double lowPrice = 0;
    std::optional<double> totalQty = 0.0;
    std::optional<double> lastQty {};
    QList<double> bidPrices { 0 };
    QList<qint64> bidQtys { 0 };
    QList<double> askPrices { 0 };
    QList<qint64> askQtys { 0 };
    double preClosingPrice = 0;
    double limitUpPrice = 0;
    double limitDownPrice = 0;
    std::optional<double> averagePrice {};
    std::optional<double> entrustRate {};
    std::optional<double> turnoverRatio {};
    std::optional<double> totalTurnover {};
    std::optional<double> volRatio {};
    std::optional<double> amplitude {};
    std::optional<qint64> circulationAmount {};
    std::optional<QString> moneyType {};
    bool isSelected = false;
    bool isHeld = false;
    // 1 listed stock, 2 market index, 3 hot sector (set by the reference store's filing).
    int listKind = 0;
    QString pinyinKey {};

    // Market family of the quote requests: 5 Hong Kong, 2 A-shares, 6 US.
    static int businTypeOf(qint64 type) { return type == 1 ? 5 : (type == 3 ? 2 : 6); }
    int businType() const { return businTypeOf(type); }

    QUORVEX_RECORD(StockInfo)
};
