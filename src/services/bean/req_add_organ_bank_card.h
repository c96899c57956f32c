#pragma once
// Adding or changing a bank account of an institution.

#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct ReqAddOrganBankCard
{
    std::optional<QString> id;
    QString bankUser;
    QString bankAccount;
    QString bankName;
    QString swiftCode;
    QString pathCode;
    QString bankAddress;
    QString code;

    QUORVEX_RECORD(ReqAddOrganBankCard)
};
