#pragma once
// Endpoints of the over-the-counter option contracts: current and ended lists, the detail of
// one contract, and the upload and registration of a signed PDF agreement.

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <functional>

#include "kit/ordered_json.h"
#include "services/bean/add_option_file.h"
#include "services/bean/rep_trade_option.h"
#include "services/bean/resp_upload_picture.h"
#include "services/bean/trade_option_model.h"
#include "utils/http/base_response.h"
#include "utils/http/change_outcome.h"

class TradeOptionApi
{
public:
    using Failure = std::function<void(const BaseResponse &envelope)>;
    template <class T> using Success = std::function<void(const T &)>;

    static inline const QString listPath = QStringLiteral("FinanceAppAPI/trade/getUsersOption");
    static inline const QString historyPath
        = QStringLiteral("FinanceAppAPI/trade/getEndUsersOption");
    static inline const QString detailPath
        = QStringLiteral("FinanceAppAPI/trade/getUsersOptionInfo");
    static inline const QString uploadPath = QStringLiteral("FinanceAppAPI/upload/uploadFile");
    static inline const QString addFilePath = QStringLiteral("FinanceAppAPI/option/addOptionFile");
    // The code of the failure handed back when a successful reply cannot be read as the record
    // the call expects (its message is empty: the caller says what the user is told).
    static inline const QString unreadableCode = QStringLiteral("unreadable");

    static void getOptionList(const RepTradeOption &request,
                              Success<QList<TradeOptionModel>> onSuccess, Failure onFailure);
    // `request`: "status" 5, "startDate", "endDate", "name" (contract number), "codeOrName".
    static void getHistoryOptionList(const kit::OrderedJson &request,
                                     Success<QList<TradeOptionModel>> onSuccess, Failure onFailure);
    static void optionDetail(const QString &id, Success<TradeOptionModel> onSuccess,
                             Failure onFailure);
    // Sends exactly `content` (already read and checked by the caller) under `fileName`.
    static void uploadPDF(const QByteArray &content, const QString &fileName,
                          Success<RespUploadPicture> onSuccess, Failure onFailure);
    // The registration: sent at most once; hands over its one outcome.
    static void optionUpload(const AddOptionFile &request,
                             std::function<void(const ChangeOutcome &)> onOutcome);
};
