#include "services/api/statement_api.h"

#include "services/api/endpoint_call.h"

using E = EndpointCall;

void StatementApi::getStatementList(const ReqStatement &request, Success<QJsonValue> onSuccess,
                                    Failure onFailure)
{
    E::post(listPath, false, request.toJson(), E::data(std::move(onSuccess)), std::move(onFailure));
}

void StatementApi::sendBill(const ReqSendBill &request, Success<QJsonObject> onSuccess,
                            Failure onFailure)
{
    E::post(sendBillPath, true, request.toJson(), E::reply(std::move(onSuccess)),
            std::move(onFailure));
}
