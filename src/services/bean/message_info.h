#pragma once
// One system notice; `isSelected` is the message centre's tick and never travels.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct MessageInfo
{
    qint64 id = 0;
    QString noticeName;
    QString noticeContent;
    QString createtime;
    qint64 isRead = 0;

    // Ticked in the message centre's multiple selection; run-time only.
    bool isSelected = false;

    QUORVEX_RECORD(MessageInfo)
};
