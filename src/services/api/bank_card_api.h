/*
 * Callers fill a request struct and hand it to a static method together with their callbacks; the
 * methods return void, so an answer comes only through those callbacks. The queries and the code
 * request take one callback for success and one for failure, while adding and deleting take a
 * single one that receives a ChangeOutcome. The class holds only constant paths, so no instance is
 * needed.
 */
#pragma once
// Endpoints of the client's bank cards and an institution's bank accounts: the list, adding,
// changing and deleting (each confirmed by an e-mailed code), the code itself, and the
// provinces and cities of a country for the card form. None shows the loading indicator.

#include <QJsonValue>
#include <QList>
#include <functional>

#include "services/bean/bank_card_list_model.h"
#include "services/bean/province_model.h"
#include "services/bean/req_add_bank_card.h"
#include "services/bean/req_add_organ_bank_card.h"
#include "services/bean/req_bank_list.h"
#include "services/bean/req_delete_bank_card.h"
#include "services/bean/req_province_city.h"
#include "services/bean/req_send_vef_code.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class BankCardApi
{
public:
    using Failure = std::function<void(const BaseResponse &envelope)>;
    using MessageCallback = std::function<void(const QString &message)>;
    // Lets a method name just its payload: Success<QList<ProvinceModel>> is a std::function taking
    // const QList<ProvinceModel> &.
    template <class T> using Success = std::function<void(const T &)>;
    using OnOutcome = std::function<void(const ChangeOutcome &)>;

    // The paths are relative; the server part comes from the ApiCall::Trading argument in the .cpp
    // file.
    static inline const QString listPath = QStringLiteral("FinanceAppAPI/user/queryUsersBank");
    // The one path here under Customer/, yet it is sent to the same base as the others.
    static inline const QString areaPath = QStringLiteral("Customer/user/queryAreaList");
    static inline const QString addPath = QStringLiteral("FinanceAppAPI/user/saveUserBank");
    static inline const QString addOrganPath = QStringLiteral("FinanceAppAPI/user/saveOrganBank");
    static inline const QString deletePath = QStringLiteral("FinanceAppAPI/user/unbundUserBank");
    static inline const QString sendCodePath = QStringLiteral("FinanceAppAPI/util/sendEmailOrMsg");

    static void getBankCardList(const ReqBankList &request,
                                Success<QList<BankCardListModel>> onSuccess, Failure onFailure);
    static void getProvinceCityList(const ReqProvinceCity &request,
                                    Success<QList<ProvinceModel>> onSuccess,
                                    MessageCallback onFailure);
    static void addBankCard(const ReqAddBankCard &request, OnOutcome onOutcome);
    static void addOrganBankCard(const ReqAddOrganBankCard &request, OnOutcome onOutcome);
    static void deleteBankCard(const ReqDeleteBankCard &request, OnOutcome onOutcome);
    static void sendEmailCode(const ReqSendVefCode &request, MessageCallback onSuccess,
                              MessageCallback onFailure);
};
