#pragma once
// State of the message centre: the notices shown, their selection and the read-state filter.

#include <QList>

#include "services/bean/message_info.h"

struct MessageState
{
    // The "全选" mark of the toolbar.
    bool isAll = false;
    // The filter pop-up is open (the filter box's arrow points up).
    bool dropDown = false;
    // Read-state filter, sent as the list request's state: 0 all, 1 read, 2 unread.
    int index = 0;
    // The rows shown, in the order of the last list reply.
    QList<MessageInfo> messageList;
};
