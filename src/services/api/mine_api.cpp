/*
 * Builds each account-tab request as one ApiCall chain: the path and loading flag, then the body
 * where there is one, then the callbacks. The last link decides what the caller gets. The five
 * history queries go through history(), which turns the raw reply into a typed record, while the
 * financing queries hand over the reply or its data unparsed. Contract changes such as
 * submitFinancing end in outcome(), with one callback in place of the success and failure pair. No
 * state is kept here between calls.
 */
#include "services/api/mine_api.h"

#include <QJsonArray>

#include "services/api/api_call.h"

namespace {

// Reads a history reply as R; a success without "data" (or with null) counts as no rows.
template <class R>
std::function<void(const QJsonObject &)> history(const QString &path,
                                                 std::function<void(const R &)> onSuccess)
{
    // Path and callback are captured by value because this closure runs after history() has
    // returned.
    return [path, onSuccess = std::move(onSuccess)](const QJsonObject &reply) {
        // The reply is const, so the substitute rows go into a copy.
        QJsonObject withRows = reply;
        const QJsonValue data = reply.value(QStringLiteral("data"));
        // A missing key reads as undefined and an explicit null as null, so both are tested. For
        // example, {"code":"0"} goes to R::fromJson as {"code":"0","data":[]}; data of another
        // kind is passed on as it came.
        if (data.isNull() || data.isUndefined())
            withRows.insert(QStringLiteral("data"), QJsonArray());
        codec::Error error;
        const std::optional<R> record = R::fromJson(withRows, &error);
        // A reply that R::fromJson rejects is reported with its path and the parse error, and
        // onSuccess does not run.
        if (!record) {
            ApiCall::unreadable(path, error);
            return;
        }
        // Calling an empty std::function throws, hence the test. It comes after the parsing, so an
        // unreadable reply is reported even when no callback was given.
        if (onSuccess)
            onSuccess(*record);
    };
}

} // namespace

void MineApi::queryCashFlow(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                            Failure onFailure)
{
    // The same path goes to the request and to history(), so that an unreadable reply is reported
    // under the endpoint it came from. Keep the two alike here and in the other four histories.
    ApiCall(ApiCall::Post, ApiCall::Trading, cashFlowPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(history<RespFundDetails>(cashFlowPath, std::move(onSuccess)));
}

void MineApi::queryTradeSxf(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                            Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, tradeSxfPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(history<RespFundDetails>(tradeSxfPath, std::move(onSuccess)));
}

void MineApi::queryTradeYk(const kit::OrderedJson &request, Success<RespFundDetails> onSuccess,
                           Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, tradeYkPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(history<RespFundDetails>(tradeYkPath, std::move(onSuccess)));
}

void MineApi::transferAccount(const kit::OrderedJson &request,
                              Success<RespFundTransferDetails> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, transferPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(history<RespFundTransferDetails>(transferPath, std::move(onSuccess)));
}

void MineApi::queryCashFlowEquity(const kit::OrderedJson &request,
                                  Success<RespFundTransferDetails> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, cashFlowEquityPath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(history<RespFundTransferDetails>(cashFlowEquityPath, std::move(onSuccess)));
}

void MineApi::oneClickUpdate(Success<BaseResponse> onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, oneClickUpdatePath, true)
        .onFailure(std::move(onFailure))
        .envelope(std::move(onSuccess));
}

void MineApi::queryConfigure(Success<QJsonValue> onSuccess, Failure onFailure)
{
    // Bypasses history(), so a null "data" is not replaced by an empty array here.
    ApiCall(ApiCall::Post, ApiCall::Trading, configurePath, false)
        .onFailure(std::move(onFailure))
        .data(std::move(onSuccess));
}

// The reply is passed on whole, so the caller reads "data" itself and must allow for its absence.
// This is the one request here whose loading flag the caller chooses.
void MineApi::queryFinanceRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure, bool showLoading)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, financeRecordPath, showLoading)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

// Takes no Failure: refusal and acceptance both arrive through onOutcome, so the caller must look
// into the ChangeOutcome before treating the application as made.
void MineApi::submitFinancing(const kit::OrderedJson &request, Outcome onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, submitFinancingPath, true)
        .body(request)
        .outcome(std::move(onOutcome));
}

void MineApi::queryLastTradeDate(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, lastTradeDatePath, false)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::queryStopLevelDetail(ReplySuccess onSuccess, Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, stopLevelDetailPath, true)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::stopLevelRecord(Outcome onOutcome)
{
    // No body is sent, so a caller cannot pick a contract through this method.
    ApiCall(ApiCall::Post, ApiCall::Trading, stopLevelRecordPath, true)
        .outcome(std::move(onOutcome));
}

void MineApi::signLevelRecordDetail(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                    Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, signLevelRecordDetailPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::confirmSignLevelRecord(const kit::OrderedJson &request, Outcome onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, confirmSignLevelRecordPath, true)
        .body(request)
        .outcome(std::move(onOutcome));
}

void MineApi::queryHisSignRecord(const kit::OrderedJson &request, ReplySuccess onSuccess,
                                 Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, hisSignRecordPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .raw(std::move(onSuccess));
}

void MineApi::changeContractRate(const kit::OrderedJson &request, Outcome onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, changeContractRatePath, true)
        .body(request)
        .outcome(std::move(onOutcome));
}

void MineApi::renewalLevelRecord(const kit::OrderedJson &request, Outcome onOutcome)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, renewalLevelRecordPath, true)
        .body(request)
        .outcome(std::move(onOutcome));
}

// Unlike the contract changes above, this one reports through separate success and failure
// callbacks.
void MineApi::financeNoRemind(const kit::OrderedJson &request, Success<BaseResponse> onSuccess,
                              Failure onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, financeNoRemindPath, true)
        .body(request)
        .onFailure(std::move(onFailure))
        .envelope(std::move(onSuccess));
}
