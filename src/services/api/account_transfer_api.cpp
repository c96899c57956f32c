#include "services/api/account_transfer_api.h"

#include "services/api/endpoint_call.h"

using E = EndpointCall;

void AccountTransferApi::getTransferList(qint64 userId,
                                         Success<QList<MyTransferListModel>> onSuccess,
                                         Failure onFailure)
{
    kit::OrderedJson params = kit::OrderedJson::object();
    params.insert("userid", userId);
    E::post(listPath, false, params, E::dataList(listPath, std::move(onSuccess)),
            std::move(onFailure));
}

void AccountTransferApi::transferSubmit(const ReqAccountTransfer &request,
                                        Success<QJsonValue> onSuccess, Failure onFailure)
{
    E::post(transferPath, true, request.toJson(), E::data(std::move(onSuccess)),
            std::move(onFailure));
}
