#pragma once
// One bank card of a person or one bank account of an institution.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct BankCardListModel
{
    QString cardNo;
    QString cardNoEdit;
    QString bankName;
    QString cardType;
    QString logo;
    QString backImg;
    qint64 id = 0;
    QString bankCode;
    QString province;
    QString country;
    QString city;
    QString branchName;
    QString bankUser;
    QString bankAccount;
    QString swiftCode;
    QString pathCode;
    QString bankAddress;

    // The last four characters of `cardNoEdit` shown beside the bank name; never in JSON.
    QString cardTail;

    // Sets `cardTail` from `cardNoEdit`: its last four characters when it is longer than four,
    // otherwise empty.
    void fillCardTail();

    QUORVEX_RECORD(BankCardListModel)
};
