/*
 * Posts the system-notice list query and the notice update, handing the list back as a parsed
 * RespMessage and the update's reply as the plain envelope.
 */
#include "services/api/message_api.h"

#include "services/api/api_call.h"

void MessageApi::getMessageList(const ReqMessage &request,
                                std::function<void(const RespMessage &)> onSuccess,
                                EnvelopeCallback onFailure)
{
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/sysnotice/query"))
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .record<RespMessage>(std::move(onSuccess));
}

void MessageApi::updateMessage(const ReqUpdateMessage &request, EnvelopeCallback onSuccess,
                               EnvelopeCallback onFailure)
{
    // The update asks for the loading indicator; the list query leaves that argument at ApiCall's
    // default.
    ApiCall(ApiCall::Post, ApiCall::Trading, QStringLiteral("FinanceAppAPI/sysnotice/update"), true)
        .body(request.toJson())
        .onFailure(std::move(onFailure))
        .envelope(std::move(onSuccess));
}
