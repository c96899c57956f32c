#include "services/api/bank_card_api.h"

#include "services/api/endpoint_call.h"

using E = EndpointCall;

void BankCardApi::getBankCardList(const ReqBankList &request,
                                  Success<QList<BankCardListModel>> onSuccess, Failure onFailure)
{
    E::post(listPath, false, request.toJson(), E::dataList(listPath, std::move(onSuccess)),
            std::move(onFailure));
}

void BankCardApi::getProvinceCityList(const ReqProvinceCity &request,
                                      Success<QList<ProvinceModel>> onSuccess,
                                      MessageCallback onFailure)
{
    E::post(areaPath, false, request.toJson(), E::dataList(areaPath, std::move(onSuccess)),
            E::failureMessage(std::move(onFailure)));
}

void BankCardApi::addBankCard(const ReqAddBankCard &request, Success<QJsonValue> onSuccess,
                              MessageCallback onFailure)
{
    E::post(addPath, false, request.toJson(), E::data(std::move(onSuccess)),
            E::failureMessage(std::move(onFailure)));
}

void BankCardApi::addOrganBankCard(const ReqAddOrganBankCard &request,
                                   Success<QJsonValue> onSuccess, MessageCallback onFailure)
{
    E::post(addOrganPath, false, request.toJson(), E::data(std::move(onSuccess)),
            E::failureMessage(std::move(onFailure)));
}

void BankCardApi::deleteBankCard(const ReqDeleteBankCard &request, MessageCallback onSuccess,
                                 MessageCallback onFailure)
{
    E::post(deletePath, false, request.toJson(), E::message(std::move(onSuccess)),
            E::failureMessage(std::move(onFailure)));
}

void BankCardApi::sendEmailCode(const ReqSendVefCode &request, MessageCallback onSuccess,
                                MessageCallback onFailure)
{
    E::post(sendCodePath, false, request.toJson(), E::message(std::move(onSuccess)),
            E::failureMessage(std::move(onFailure)));
}
