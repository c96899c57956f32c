#pragma once
// System notices: the list (for the unread mark and the message centre), marking them read
// and deleting them.

#include <functional>

#include "services/bean/req_message.h"
#include "services/bean/req_update_message.h"
#include "services/bean/resp_message.h"
#include "utils/http/base_response.h"

class MessageApi
{
public:
    using EnvelopeCallback = std::function<void(const BaseResponse &)>;

    static void getMessageList(const ReqMessage &request,
                               std::function<void(const RespMessage &)> onSuccess,
                               EnvelopeCallback onFailure);
    static void updateMessage(const ReqUpdateMessage &request, EnvelopeCallback onSuccess,
                              EnvelopeCallback onFailure);
};
