/*
 * Turns each bank-card operation into one POST on the trading base: the request struct is
 * serialised with toJson(), the callbacks are moved in, and the last call of the chain fixes the
 * form in which the caller gets the answer. The two list queries end in dataList(), the three
 * changes end in outcome() with a single callback, and the code request ends in message(). The
 * methods share no state.
 */
#include "services/api/bank_card_api.h"

#include "services/api/api_call.h"

void BankCardApi::getBankCardList(const ReqBankList &request,
                                  Success<QList<BankCardListModel>> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, listPath, false)
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .dataList(std::move(onSuccess));
}

// Unlike getBankCardList(), a failure reaches the caller as message text only, not as the whole
// envelope.
void BankCardApi::getProvinceCityList(const ReqProvinceCity &request,
                                      Success<QList<ProvinceModel>> onSuccess,
                                      MessageCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, areaPath, false)
        .body(request.toJson())
        .onFailureMessage(std::move(onFailure))
        .dataList(std::move(onSuccess));
}

void BankCardApi::addBankCard(const ReqAddBankCard &request, OnOutcome onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, addPath, false)
        .body(request.toJson())
        .outcome(std::move(onOutcome));
}

void BankCardApi::addOrganBankCard(const ReqAddOrganBankCard &request, OnOutcome onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, addOrganPath, false)
        .body(request.toJson())
        .outcome(std::move(onOutcome));
}

void BankCardApi::deleteBankCard(const ReqDeleteBankCard &request, OnOutcome onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, deletePath, false)
        .body(request.toJson())
        .outcome(std::move(onOutcome));
}

void BankCardApi::sendEmailCode(const ReqSendVefCode &request, MessageCallback onSuccess,
                                MessageCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, sendCodePath, false)
        .body(request.toJson())
        .onFailureMessage(std::move(onFailure))
        .message(std::move(onSuccess));
}
