/*
 * Turns two institution requests into ApiCall chains whose last call sends them: the list query
 * answers through separate success and failure callbacks, the submission through one outcome
 * callback.
 */
#include "services/api/account_transfer_api.h"

#include "services/api/api_call.h"

void AccountTransferApi::getTransferList(qint64 userId,
                                         Success<QList<MyTransferListModel>> onSuccess,
                                         Failure onFailure)
{
    kit::OrderedJson params = kit::OrderedJson::object();
    params.insert("userid", userId);
    // onFailure() must come before dataList(), which sends at once with the callbacks set so far.
    ApiCall(ApiCall::Post, ApiCall::Trading, listPath, false)
        .body(params)
        .onFailure(std::move(onFailure))
        .dataList(std::move(onSuccess));
}

void AccountTransferApi::transferSubmit(const ReqAccountTransfer &request,
                                        std::function<void(const ChangeOutcome &)> onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, transferPath, true)
        .body(request.toJson())
        .outcome(std::move(onOutcome));
}
