#pragma once
// Endpoints that move money: the withdrawable amount, currency exchange, the offline-deposit
// notice with its receipt pictures, the company's bank account, and withdrawal.

#include <QJsonValue>
#include <QString>
#include <functional>

#include "kit/ordered_json.h"
#include "services/bean/fx_cash_model.h"
#include "services/bean/req_trade_offline_golden.h"
#include "services/bean/resp_upload_picture.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class TradeSubmitApi
{
public:
    using Failure = std::function<void(const BaseResponse &envelope)>;
    using MessageFailure = std::function<void(const QString &message)>;
    template <class T> using Success = std::function<void(const T &)>;
    using OnOutcome = std::function<void(const ChangeOutcome &)>;

    static inline const QString canCashPath
        = QStringLiteral("FinanceAppAPI/charge/queryWithdrawalInterest");
    static inline const QString exchangePath
        = QStringLiteral("FinanceAppAPI/charge/exchangeCurrency");
    static inline const QString offlineGoldenPath = QStringLiteral("FinanceAppAPI/charge/xianxia");
    static inline const QString uploadPath = QStringLiteral("FinanceAppAPI/upload/uploadFile");
    static inline const QString bankInfoPath
        = QStringLiteral("FinanceAppAPI/config/queryBankConfig");
    static inline const QString cashPath = QStringLiteral("FinanceAppAPI/charge/withdrawal");

    // `request`: "currency" ("HKD" or "CNH"); the institution transfer adds "userid".
    static void queryCanCashMoney(const kit::OrderedJson &request, Success<FxCashModel> onSuccess,
                                  Failure onFailure);
    // `request`: "currency" given out, "amount" (text without ","), "remark".
    static void exchange(const kit::OrderedJson &request, OnOutcome onOutcome);
    static void getOfflineGolden(const ReqTradeOfflineGolden &request, OnOutcome onOutcome);
    // One receipt picture, sent under a generated name.
    static void getUploadPicture(const QString &filePath, Success<RespUploadPicture> onSuccess,
                                 Failure onFailure);
    // As above with a receipt already read and checked by the form: exactly these bytes
    // go out, under the generated "<milliseconds>.jpg".
    static void getUploadPicture(const QByteArray &content, Success<RespUploadPicture> onSuccess,
                                 Failure onFailure);
    // Success hands over the envelope; its data is the account details as HTML text.
    static void getGoldenBankInfo(Success<BaseResponse> onSuccess, Failure onFailure);
    // `request`: "accountNo", "money" (typed text, or a number from the penalty confirmation),
    // "bankId", "currency".
    static void cash(const kit::OrderedJson &request, OnOutcome onOutcome);
};
