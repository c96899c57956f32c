/*
 * Builds the requests around deposits, withdrawals and currency exchange. The reads and picture
 * uploads keep separate success and failure callbacks, while the exchange, the deposit notice and
 * the withdrawal are changes that end in outcome() and report through one callback.
 */
#include "services/api/trade_submit_api.h"

#include "services/api/api_call.h"

void TradeSubmitApi::queryCanCashMoney(const kit::OrderedJson &request,
                                       Success<FxCashModel> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, canCashPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .dataRecord(std::move(onSuccess));
}

void TradeSubmitApi::exchange(const kit::OrderedJson &request, OnOutcome onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, exchangePath, true)
        .body(request)
        .outcome(std::move(onOutcome));
}

// Despite the "get" in its name this submits a deposit notice, so it ends in outcome() like
// exchange() and cash().
void TradeSubmitApi::getOfflineGolden(const ReqTradeOfflineGolden &request, OnOutcome onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, offlineGoldenPath, false)
        .body(request.toJson())
        .outcome(std::move(onOutcome));
}

void TradeSubmitApi::getUploadPicture(const QString &filePath, Success<RespUploadPicture> onSuccess,
                                      Failure onFailure)
{
    ApiCall::upload(uploadPath, filePath)
        .onFailure(std::move(onFailure))
        .dataRecord(std::move(onSuccess));
}

// No file name is passed, unlike in TradeOptionApi::uploadPDF, so the name is left to
// uploadBytes().
void TradeSubmitApi::getUploadPicture(const QByteArray &content,
                                      Success<RespUploadPicture> onSuccess, Failure onFailure)
{
    ApiCall::uploadBytes(uploadPath, content)
        .onFailure(std::move(onFailure))
        .dataRecord(std::move(onSuccess));
}

// The envelope is handed over whole, so the caller takes the account text out of its data itself.
void TradeSubmitApi::getGoldenBankInfo(Success<BaseResponse> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, bankInfoPath, true)
        .onFailure(std::move(onFailure))
        .envelope(std::move(onSuccess));
}

void TradeSubmitApi::cash(const kit::OrderedJson &request, OnOutcome onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, cashPath, true)
        .body(request)
        .outcome(std::move(onOutcome));
}
