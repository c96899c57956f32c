#pragma once
// Endpoints of the account tab: the capital-flow, fee, profit-and-loss, transfer and
// dividend-tax histories, the confirmation of the periodic information review, and the
// margin-financing contracts (configuration, application, list, early termination, ratio
// change, handling at expiry, expiry reminder).

#include <QJsonObject>
#include <QJsonValue>
#include <functional>

#include "kit/ordered_json.h"
#include "services/bean/resp_fund_details.h"
#include "services/bean/resp_fund_transfer_details.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class MineApi
{
public:
    using Failure = std::function<void(const BaseResponse &envelope)>;
    template <class T> using Success = std::function<void(const T &)>;
    // The whole decoded reply ("code", "msg", "data").
    using ReplySuccess = std::function<void(const QJsonObject &reply)>;
    // The one outcome of a request that changes the contract (sent at most once).
    using Outcome = std::function<void(const ChangeOutcome &)>;

    static inline const QString cashFlowPath
        = QStringLiteral("FinanceAppAPI/charge/queryUserCashFlow");
    static inline const QString tradeSxfPath = QStringLiteral("FinanceAppAPI/trade/queryTradeSxf");
    static inline const QString tradeYkPath = QStringLiteral("FinanceAppAPI/trade/queryTradeYk");
    static inline const QString transferPath
        = QStringLiteral("FinanceAppAPI/charge/queryUserTransfer");
    static inline const QString cashFlowEquityPath
        = QStringLiteral("FinanceAppAPI/charge/queryCashFlowEquity");
    static inline const QString oneClickUpdatePath = QStringLiteral("Customer/user/oneClickUpdate");
    static inline const QString configurePath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/recordPullList");
    static inline const QString financeRecordPath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/queryRecord");
    static inline const QString submitFinancingPath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/saveRecord");
    static inline const QString lastTradeDatePath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/queryLastTradeDate");
    static inline const QString stopLevelDetailPath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/queryStopLevelDetail");
    static inline const QString stopLevelRecordPath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/stopLevelRecord");
    static inline const QString signLevelRecordDetailPath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/signLevelRecordDetail");
    static inline const QString confirmSignLevelRecordPath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/confirmSignLevelRecord");
    static inline const QString hisSignRecordPath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/queryHisSignRecord");
    static inline const QString changeContractRatePath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/changeContractRate");
    static inline const QString renewalLevelRecordPath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/renewalLevelRecord");
    static inline const QString financeNoRemindPath
        = QStringLiteral("FinanceAppAPI/userApplyRecord/levelRecordNotRemind");

    // Histories; dates are "yyyy-MM-dd". A success without "data" hands over no rows.
    // `request`: "startDate", "endDate", "type" (3, 4, 9, 25 or 26).
    static void queryCashFlow(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                              Failure onFailure);
    // `request`: "startDate", "endDate".
    static void queryTradeSxf(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                              Failure onFailure);
    static void queryTradeYk(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                             Failure onFailure);
    // `request`: "startDate", "endDate", and "type" (27 or 28) where a kind is chosen.
    static void transferAccount(const kit::OrderedJson &request,
                                Success<RespFundTransferDetails> onSuccess, Failure onFailure);
    // `request`: "dateStart", "dateEnd".
    static void queryCashFlowEquity(const kit::OrderedJson &request,
                                    Success<RespFundTransferDetails> onSuccess, Failure onFailure);
    static void oneClickUpdate(Success<BaseResponse> onSuccess, Failure onFailure);

    // Financing. Hands over the reply's data: the four lists of choices.
    static void queryConfigure(Success<QJsonValue> onSuccess, Failure onFailure);
    // `request`: empty, or "id" (the financing application id).
    static void queryFinanceRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                   Failure onFailure, bool showLoading);
    // `request`: "businessType", "leverRate", "effectMonth", "accountNo".
    static void submitFinancing(const kit::OrderedJson &request, Outcome onOutcome);
    // `request`: "id" (the contract's id).
    static void queryLastTradeDate(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                   Failure onFailure);
    static void queryStopLevelDetail(ReplySuccess onSuccess, Failure onFailure);
    static void stopLevelRecord(Outcome onOutcome);
    // `request`: "applyId".
    static void signLevelRecordDetail(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                      Failure onFailure);
    // `request`: "applyId", "defaultDraw" (1 withdraw when terminated, otherwise 2).
    static void confirmSignLevelRecord(const kit::OrderedJson &request, Outcome onOutcome);
    // `request`: "applyId".
    static void queryHisSignRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                   Failure onFailure);
    // `request`: "rate" (the chosen ratio's "Content").
    static void changeContractRate(const kit::OrderedJson &request, Outcome onOutcome);
    // `request`: "id", "types" (1 renew at expiry, 2 end at expiry).
    static void renewalLevelRecord(const kit::OrderedJson &request, Outcome onOutcome);
    // `request`: "id" (the financing application id).
    static void financeNoRemind(const kit::OrderedJson &request, Success<BaseResponse> onSuccess,
                                Failure onFailure);
};
