/*
 * Holds the reply's outcome and its notices, all starting empty until a reply is read.
 */
#pragma once
// Reply of the notice list.

#include <QList>
#include <QString>
#include <optional>
#include "services/bean/message_info.h"

#include "services/bean/record_codec.h"

struct RespMessage
{
    QString code;
    QList<MessageInfo> data;
    QString msg;

    QUORVEX_RECORD(RespMessage)
};
