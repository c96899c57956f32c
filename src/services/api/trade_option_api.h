#pragma once
// Endpoints of the over-the-counter option contracts: current and ended lists, the detail of
// one contract, and the upload and registration of a signed PDF agreement.

#include <QJsonValue>
#include <QList>
#include <functional>

#include "kit/ordered_json.h"
#include "services/bean/add_option_file.h"
#include "services/bean/rep_trade_option.h"
#include "services/bean/resp_upload_picture.h"
#include "services/bean/trade_option_model.h"
#include "utils/http/base_response.h"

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

    static void getOptionList(const RepTradeOption &request,
                              Success<QList<TradeOptionModel>> onSuccess, Failure onFailure);
    // `request`: "status" 5, "startDate", "endDate", "name" (contract number), "codeOrName".
    static void getHistoryOptionList(const kit::OrderedJson &request,
                                     Success<QList<TradeOptionModel>> onSuccess, Failure onFailure);
    // No failure road.
    static void optionDetail(const QString &id, Success<TradeOptionModel> onSuccess);
    // The PDF is sent under its own name.
    static void uploadPDF(const QString &filePath, const QString &fileName,
                          Success<RespUploadPicture> onSuccess, Failure onFailure);
    // No failure road.
    static void optionUpload(const AddOptionFile &request, Success<QJsonValue> onSuccess);
};
