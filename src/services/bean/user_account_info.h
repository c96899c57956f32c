#pragma once
// One trade account of the user; every field is text on the wire.

#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct UserAccountInfo
{
    std::optional<QString> accountNo;
    std::optional<QString> accountType;
    std::optional<QString> statusStr;
    std::optional<QString> status;

    QUORVEX_RECORD(UserAccountInfo)
};
