/*
 * Builds the two statement requests as ApiCall chains: the list is a read with separate success
 * and failure callbacks, while the mailing is a change that reports through a single
 * ChangeOutcome.
 */
#include "services/api/statement_api.h"

#include "services/api/api_call.h"

void StatementApi::getStatementList(const ReqStatement &request, Success<QJsonValue> onSuccess,
                                    Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, listPath, false)
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .data(std::move(onSuccess));
}

void StatementApi::sendBill(const ReqSendBill &request,
                            std::function<void(const ChangeOutcome &)> onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, sendBillPath, true)
        .body(request.toJson())
        .outcome(std::move(onOutcome));
}
