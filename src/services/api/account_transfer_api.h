/*
 * Fetches an institution's accounts and submits a transfer between them, through static calls that
 * keep no state and answer by callback.
 */
#pragma once
// Endpoints of the transfer between the accounts of an institution.

#include <QJsonValue>
#include <QList>
#include <functional>

#include "services/bean/my_transfer_list_model.h"
#include "services/bean/req_account_transfer.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class AccountTransferApi
{
public:
    using Failure = std::function<void(const BaseResponse &envelope)>;
    template <class T> using Success = std::function<void(const T &)>;

    static inline const QString listPath = QStringLiteral("FinanceAppAPI/organ/queryOrganList");
    static inline const QString transferPath = QStringLiteral("FinanceAppAPI/organ/innerTransefer");

    // The accounts of the institution of user `userId`.
    static void getTransferList(qint64 userId, Success<QList<MyTransferListModel>> onSuccess,
                                Failure onFailure);
    // Reports through one ChangeOutcome: done, refused or unknown. After an unknown one the
    // transfer may already have taken effect, so reload the accounts before submitting again.
    static void transferSubmit(const ReqAccountTransfer &request,
                               std::function<void(const ChangeOutcome &)> onOutcome);
};
