#include "services/api/trade_option_api.h"

#include "services/api/api_call.h"

void TradeOptionApi::getOptionList(const RepTradeOption &request,
                                   Success<QList<TradeOptionModel>> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, listPath, true)
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .dataList(std::move(onSuccess));
}

void TradeOptionApi::getHistoryOptionList(const kit::OrderedJson &request,
                                          Success<QList<TradeOptionModel>> onSuccess,
                                          Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, historyPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .dataList(std::move(onSuccess));
}

void TradeOptionApi::optionDetail(const QString &id, Success<TradeOptionModel> onSuccess)
{
    kit::OrderedJson params = kit::OrderedJson::object();
    params.insert("id", id);
    ApiCall(ApiCall::Post, ApiCall::Trading, detailPath, true)
        .body(params)
        .dataRecord(std::move(onSuccess));
}

void TradeOptionApi::uploadPDF(const QString &filePath, const QString &fileName,
                               Success<RespUploadPicture> onSuccess, Failure onFailure)
{
    ApiCall::upload(uploadPath, filePath, fileName)
        .onFailure(std::move(onFailure))
        .dataRecord(std::move(onSuccess));
}

void TradeOptionApi::optionUpload(const AddOptionFile &request, Success<QJsonValue> onSuccess)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, addFilePath, true)
        .body(request.toJson())
        .data(std::move(onSuccess));
}
