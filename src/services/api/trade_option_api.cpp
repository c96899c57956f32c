/*
 * Sends the option-contract requests and turns their replies into records. The two lists rely on
 * dataList(), whereas the detail and the upload share readData(), which decodes the envelope's
 * data itself so that an unreadable reply reaches the caller under its own code. Registering a
 * document is a change and reports through one ChangeOutcome. It follows the upload, since each
 * registered entry carries a file name and URL.
 */
#include "services/api/trade_option_api.h"

#include "services/api/api_call.h"

namespace {

// Reads R from the envelope's data; a reply that cannot be read goes to the failure road.
template <class R>
std::function<void(const QJsonObject &)> readData(const QString &path,
                                                  TradeOptionApi::Success<R> onSuccess,
                                                  TradeOptionApi::Failure onFailure)
{
    // The handler outlives this function, so it keeps its own copy of the path, which came in by
    // reference, and takes over both callbacks.
    return [path, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
               const QJsonObject &reply) {
        codec::Error error;
        // Only the envelope's data is decoded as R; the code and message around it are not part of
        // the record.
        const std::optional<R> value = codec::read<R>(BaseResponse::fromJson(reply).data, &error);
        if (!value) {
            ApiCall::unreadable(path, error);
            if (onFailure) {
                // A new envelope is filled instead of passing on the received one, so the caller
                // can tell this case from a server refusal by comparing the code with
                // unreadableCode.
                BaseResponse failure;
                failure.code = TradeOptionApi::unreadableCode;
                onFailure(failure);
            }
            return;
        }
        if (onSuccess)
            onSuccess(*value);
    };
}

} // namespace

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

// The failure callback is copied into both the chain and readData(), because either may have to
// call it: the chain for a failed call, the handler for an unreadable record.
void TradeOptionApi::optionDetail(const QString &id, Success<TradeOptionModel> onSuccess,
                                  Failure onFailure)
{
    kit::OrderedJson params = kit::OrderedJson::object();
    params.insert("id", id);
    ApiCall(ApiCall::Post, ApiCall::Trading, detailPath, true)
        .body(params)
        .onFailure(onFailure)
        .raw(readData<TradeOptionModel>(detailPath, std::move(onSuccess), onFailure));
}

void TradeOptionApi::uploadPDF(const QByteArray &content, const QString &fileName,
                               Success<RespUploadPicture> onSuccess, Failure onFailure)
{
    ApiCall::uploadBytes(uploadPath, content, fileName)
        .onFailure(onFailure)
        .raw(readData<RespUploadPicture>(uploadPath, std::move(onSuccess), onFailure));
}

void TradeOptionApi::optionUpload(const AddOptionFile &request,
                                  std::function<void(const ChangeOutcome &)> onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, addFilePath, true)
        .body(request.toJson())
        .outcome(std::move(onOutcome));
}
