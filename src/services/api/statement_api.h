#pragma once
// Endpoints of the statements: the list over a date range and e-mailing one statement.

#include <QJsonObject>
#include <QJsonValue>
#include <functional>

#include "services/bean/req_send_bill.h"
#include "services/bean/req_statement.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class StatementApi
{
public:
    using Failure = std::function<void(const BaseResponse &envelope)>;
    template <class T> using Success = std::function<void(const T &)>;

    static inline const QString listPath = QStringLiteral("FinanceAppAPI/trade/querysettlement");
    static inline const QString sendBillPath = QStringLiteral("FinanceAppAPI/trade/sendBill");

    // Hands over the statement objects as they came (a list, or null).
    static void getStatementList(const ReqStatement &request, Success<QJsonValue> onSuccess,
                                 Failure onFailure);
    // Mails the statement of the request's date: sent at most once, one outcome.
    static void sendBill(const ReqSendBill &request,
                         std::function<void(const ChangeOutcome &)> onOutcome);
};
