#include "services/api/trade_submit_api.h"

#include "services/api/endpoint_call.h"

using E = EndpointCall;

void TradeSubmitApi::queryCanCashMoney(const kit::OrderedJson &request,
                                       Success<FxCashModel> onSuccess, Failure onFailure)
{
    E::post(canCashPath, false, request, E::dataRecord(canCashPath, std::move(onSuccess)),
            std::move(onFailure));
}

void TradeSubmitApi::exchange(const kit::OrderedJson &request, Success<BaseResponse> onSuccess,
                              MessageFailure onFailure)
{
    E::post(exchangePath, true, request, E::envelope(std::move(onSuccess)),
            E::failureMessage(std::move(onFailure)));
}

void TradeSubmitApi::getOfflineGolden(const ReqTradeOfflineGolden &request,
                                      Success<QJsonValue> onSuccess, Failure onFailure)
{
    E::post(offlineGoldenPath, false, request.toJson(), E::data(std::move(onSuccess)),
            std::move(onFailure));
}

void TradeSubmitApi::getUploadPicture(const QString &filePath, Success<RespUploadPicture> onSuccess,
                                      Failure onFailure)
{
    E::upload(uploadPath, filePath, QString(), E::dataRecord(uploadPath, std::move(onSuccess)),
              std::move(onFailure));
}

void TradeSubmitApi::getGoldenBankInfo(Success<BaseResponse> onSuccess, Failure onFailure)
{
    E::post(bankInfoPath, true, E::emptyMap(), E::envelope(std::move(onSuccess)),
            std::move(onFailure));
}

void TradeSubmitApi::cash(const kit::OrderedJson &request, Success<BaseResponse> onSuccess,
                          MessageFailure onFailure)
{
    E::post(cashPath, true, request, E::envelope(std::move(onSuccess)),
            E::failureMessage(std::move(onFailure)));
}
