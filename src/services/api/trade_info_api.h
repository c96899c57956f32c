#pragma once
// Endpoints of the logged-in securities account: positions, assets, today's orders and order
// records, deals and the deal summary, the lending pool, deposit entries, and the list and
// stopping of algorithmic orders.

#include <QJsonArray>
#include <functional>

#include "kit/ordered_json.h"
#include "services/bean/req_stock_order_deal_list.h"
#include "services/bean/req_stock_order_hz_list.h"
#include "services/bean/req_stock_order_list.h"
#include "services/bean/resp_stock_order_deal_list.h"
#include "services/bean/resp_stock_order_list.h"
#include "services/bean/resp_stock_position_list.h"
#include "services/bean/resp_trade_golden_list.h"
#include "services/bean/resp_trade_pool_list.h"
#include "services/bean/resp_unit_asset.h"
#include "services/bean/trade_algorithm_list.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class TradeInfoApi
{
public:
    using Failure = std::function<void(const BaseResponse &envelope)>;
    template <class T> using Success = std::function<void(const T &)>;

    static inline const QString positionsPath
        = QStringLiteral("FinanceAppAPI/stock/queryStockHolding");
    static inline const QString assetsPath
        = QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList");
    static inline const QString ordersPath = QStringLiteral("FinanceAppAPI/stock/queryStockOrder");
    static inline const QString dealsPath = QStringLiteral("FinanceAppAPI/stock/queryStockDeal");
    static inline const QString dealSummaryPath
        = QStringLiteral("FinanceAppAPI/trade/getTradeTotal");
    static inline const QString poolPath = QStringLiteral("FinanceAppAPI/trade/queryRqList");
    static inline const QString goldenPath
        = QStringLiteral("FinanceAppAPI/charge/queryExchangeCharge");
    static inline const QString algoListPath = QStringLiteral("FinanceAppAPI/algo/algoQuery");
    static inline const QString algoStopPath = QStringLiteral("FinanceAppAPI/algo/algoStop");

    // "ispush" 1 when the positions reload after a margin-rate push, otherwise 0.
    static void getTradePositionList(Success<RespStockPositionList> onSuccess, int ispush,
                                     Failure onFailure, bool showLoading);
    // No failure road: a refused or failed call changes nothing.
    static void getTradeInfo(Success<RespUnitAsset> onSuccess, bool showLoading);
    // A reply that cannot be read (a row without a required key) goes to onFailure.
    static void getTradeOrderList(const ReqStockOrderList &request,
                                  Success<RespStockOrderList> onSuccess, Failure onFailure,
                                  bool showLoading);
    static void getOrderDealList(const ReqStockOrderDealList &request,
                                 Success<RespStockOrderDealList> onSuccess, Failure onFailure,
                                 bool showLoading);
    // Hands over the rows of the summary as they came; read each with StockHzInfoModel.
    static void getHzOrderDealList(const ReqStockOrderHzList &request,
                                   Success<QJsonValue> onSuccess, Failure onFailure,
                                   bool showLoading);
    static void getTradePoolList(Success<RespTradePoolList> onSuccess, Failure onFailure);
    static void getGoldenList(Success<RespTradeGoldenList> onSuccess, Failure onFailure);
    // `request`: "algoType" when a type is chosen, otherwise empty.
    static void getAlgorithmList(const kit::OrderedJson &request,
                                 Success<TradeAlgorithmList> onSuccess, Failure onFailure);
    // `request`: "stopType" 1 (terminate) or 2 (terminate and cancel the child orders), "id".
    // Sent at most once; hands over its one outcome.
    static void tradeAlgoStopOperate(const kit::OrderedJson &request,
                                     std::function<void(const ChangeOutcome &)> onOutcome);
};
