#include "services/api/mine_api.h"

#include "services/api/endpoint_call.h"

using E = EndpointCall;

void MineApi::queryCashFlow(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                            Failure onFailure)
{
    E::post(cashFlowPath, false, request, E::whole(cashFlowPath, std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::queryTradeSxf(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                            Failure onFailure)
{
    E::post(tradeSxfPath, false, request, E::whole(tradeSxfPath, std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::queryTradeYk(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                           Failure onFailure)
{
    E::post(tradeYkPath, false, request, E::whole(tradeYkPath, std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::transferAccount(const kit::OrderedJson &request,
                              Success<RespFundTransferDetails> onSuccess, Failure onFailure)
{
    E::post(transferPath, false, request, E::whole(transferPath, std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::queryCashFlowEquity(const kit::OrderedJson &request,
                                  Success<RespFundTransferDetails> onSuccess, Failure onFailure)
{
    E::post(cashFlowEquityPath, false, request, E::whole(cashFlowEquityPath, std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::oneClickUpdate(Success<BaseResponse> onSuccess, Failure onFailure)
{
    E::post(oneClickUpdatePath, true, E::emptyMap(), E::envelope(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::queryConfigure(Success<QJsonValue> onSuccess, Failure onFailure)
{
    E::post(configurePath, false, E::emptyMap(), E::data(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::queryFinanceRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure, bool showLoading)
{
    E::post(financeRecordPath, showLoading, request, E::reply(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::submitFinancing(const kit::OrderedJson &request, ReplySuccess onSuccess,
                              Failure onFailure)
{
    E::post(submitFinancingPath, true, request, E::reply(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::queryLastTradeDate(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure)
{
    E::post(lastTradeDatePath, false, request, E::reply(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::queryStopLevelDetail(ReplySuccess onSuccess, Failure onFailure)
{
    E::post(stopLevelDetailPath, true, E::emptyMap(), E::reply(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::stopLevelRecord(ReplySuccess onSuccess, Failure onFailure)
{
    E::post(stopLevelRecordPath, true, E::emptyMap(), E::reply(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::signLevelRecordDetail(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                    Failure onFailure)
{
    E::post(signLevelRecordDetailPath, true, request, E::reply(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::confirmSignLevelRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                     Failure onFailure)
{
    E::post(confirmSignLevelRecordPath, true, request, E::reply(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::queryHisSignRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure)
{
    E::post(hisSignRecordPath, true, request, E::reply(std::move(onSuccess)), std::move(onFailure));
}

void MineApi::changeContractRate(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure)
{
    E::post(changeContractRatePath, true, request, E::reply(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::renewalLevelRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure)
{
    E::post(renewalLevelRecordPath, true, request, E::reply(std::move(onSuccess)),
            std::move(onFailure));
}

void MineApi::financeNoRemind(const kit::OrderedJson &request, Success<BaseResponse> onSuccess,
                              Failure onFailure)
{
    E::post(financeNoRemindPath, true, request, E::envelope(std::move(onSuccess)),
            std::move(onFailure));
}
