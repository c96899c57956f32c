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

void BankCardApi::getProvinceCityList(const ReqProvinceCity &request,
                                      Success<QList<ProvinceModel>> onSuccess,
                                      MessageCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, areaPath, false)
        .body(request.toJson())
        .onFailureMessage(std::move(onFailure))
        .dataList(std::move(onSuccess));
}

void BankCardApi::addBankCard(const ReqAddBankCard &request, Success<QJsonValue> onSuccess,
                              MessageCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, addPath, false)
        .movesMoney()
        .body(request.toJson())
        .onFailureMessage(std::move(onFailure))
        .data(std::move(onSuccess));
}

void BankCardApi::addOrganBankCard(const ReqAddOrganBankCard &request,
                                   Success<QJsonValue> onSuccess, MessageCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, addOrganPath, false)
        .movesMoney()
        .body(request.toJson())
        .onFailureMessage(std::move(onFailure))
        .data(std::move(onSuccess));
}

void BankCardApi::deleteBankCard(const ReqDeleteBankCard &request, MessageCallback onSuccess,
                                 MessageCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, deletePath, false)
        .movesMoney()
        .body(request.toJson())
        .onFailureMessage(std::move(onFailure))
        .message(std::move(onSuccess));
}

void BankCardApi::sendEmailCode(const ReqSendVefCode &request, MessageCallback onSuccess,
                                MessageCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, sendCodePath, false)
        .body(request.toJson())
        .onFailureMessage(std::move(onFailure))
        .message(std::move(onSuccess));
}
