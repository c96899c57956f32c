#pragma once
// Endpoints of order entry besides the trading socket: the trading rules of one instrument,
// the sending of an algorithmic order, and the server's limits of algorithmic orders.

#include <QJsonValue>
#include <functional>

#include "services/bean/algo_order_model.h"
#include "services/bean/min_change_model.h"
#include "services/bean/req_min_change.h"
#include "services/bean/resp_algo_time_configure.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class TradeOrderApi
{
public:
    template <class T> using Success = std::function<void(const T &)>;

    static inline const QString minChangePath
        = QStringLiteral("FinanceAppAPI/trade/queryMinChange");
    static inline const QString algoTradePath = QStringLiteral("FinanceAppAPI/algo/algoTrade");
    static inline const QString algoConfigPath
        = QStringLiteral("FinanceAppAPI/user/queryAlgorithmConfig");

    // Hands over the rule object as it came (read it with MinChangeModel). No failure road.
    static void getMinChange(const ReqMinChange &request, Success<QJsonValue> onSuccess);
    // The instrument's trading rules; a refusal, a failed transport or a reply whose rules cannot
    // be read reaches `onFailure` with the reason to show.
    static void getMinChange(const ReqMinChange &request, Success<MinChangeModel> onSuccess,
                             std::function<void(const QString &message)> onFailure);
    // Hands the envelope to `done` on every outcome, "999999" for a failed transport.
    static void getMinChange2(const ReqMinChange &request, Success<BaseResponse> done);
    // Sent at most once; hands over its one outcome.
    static void algoOrderTrade(const AlgoOrderModel &request,
                               std::function<void(const ChangeOutcome &)> onOutcome);
    // No failure road.
    static void queryAlgoTimeConfigure(Success<RespAlgoTimeConfigure> onSuccess);
};
