#include "services/api/trade_option_api.h"

#include "services/api/endpoint_call.h"

using E = EndpointCall;

void TradeOptionApi::getOptionList(const RepTradeOption &request,
                                   Success<QList<TradeOptionModel>> onSuccess, Failure onFailure)
{
    E::post(listPath, true, request.toJson(), E::dataList(listPath, std::move(onSuccess)),
            std::move(onFailure));
}

void TradeOptionApi::getHistoryOptionList(const kit::OrderedJson &request,
                                          Success<QList<TradeOptionModel>> onSuccess,
                                          Failure onFailure)
{
    E::post(historyPath, true, request, E::dataList(historyPath, std::move(onSuccess)),
            std::move(onFailure));
}

void TradeOptionApi::optionDetail(const QString &id, Success<TradeOptionModel> onSuccess)
{
    kit::OrderedJson params = kit::OrderedJson::object();
    params.insert("id", id);
    E::post(detailPath, true, params, E::dataRecord(detailPath, std::move(onSuccess)), {});
}

void TradeOptionApi::uploadPDF(const QString &filePath, const QString &fileName,
                               Success<RespUploadPicture> onSuccess, Failure onFailure)
{
    E::upload(uploadPath, filePath, fileName, E::dataRecord(uploadPath, std::move(onSuccess)),
              std::move(onFailure));
}

void TradeOptionApi::optionUpload(const AddOptionFile &request, Success<QJsonValue> onSuccess)
{
    E::post(addFilePath, true, request.toJson(), E::data(std::move(onSuccess)), {});
}
