#include "services/api/mine_api.h"

#include "services/api/api_call.h"

void MineApi::queryCashFlow(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                            Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, cashFlowPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .record(std::move(onSuccess));
}

void MineApi::queryTradeSxf(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                            Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, tradeSxfPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .record(std::move(onSuccess));
}

void MineApi::queryTradeYk(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                           Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, tradeYkPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .record(std::move(onSuccess));
}

void MineApi::transferAccount(const kit::OrderedJson &request,
                              Success<RespFundTransferDetails> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, transferPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .record(std::move(onSuccess));
}

void MineApi::queryCashFlowEquity(const kit::OrderedJson &request,
                                  Success<RespFundTransferDetails> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, cashFlowEquityPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .record(std::move(onSuccess));
}

void MineApi::oneClickUpdate(Success<BaseResponse> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, oneClickUpdatePath, true)
        .onFailure(std::move(onFailure))
        .envelope(std::move(onSuccess));
}

void MineApi::queryConfigure(Success<QJsonValue> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, configurePath, false)
        .onFailure(std::move(onFailure))
        .data(std::move(onSuccess));
}

void MineApi::queryFinanceRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure, bool showLoading)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, financeRecordPath, showLoading)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::submitFinancing(const kit::OrderedJson &request, ReplySuccess onSuccess,
                              Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, submitFinancingPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::queryLastTradeDate(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, lastTradeDatePath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::queryStopLevelDetail(ReplySuccess onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, stopLevelDetailPath, true)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::stopLevelRecord(ReplySuccess onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, stopLevelRecordPath, true)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::signLevelRecordDetail(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                    Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, signLevelRecordDetailPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::confirmSignLevelRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                     Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, confirmSignLevelRecordPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::queryHisSignRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, hisSignRecordPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::changeContractRate(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, changeContractRatePath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::renewalLevelRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, renewalLevelRecordPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::financeNoRemind(const kit::OrderedJson &request, Success<BaseResponse> onSuccess,
                              Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, financeNoRemindPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .envelope(std::move(onSuccess));
}
