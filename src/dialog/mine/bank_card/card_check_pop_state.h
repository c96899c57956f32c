#pragma once
// State of the personal card view: what it shows of the selected card, with the country,
// province and city names resolved from the reference lists and the server's area list.

#include <QList>
#include <QString>

#include "services/bean/bank_card_list_model.h"
#include "services/bean/load_country_type.h"
#include "services/bean/province_model.h"

struct CardCheckPopState
{
    QString realName;
    bool isOtherBank = false; // the card's bankCode is "QTYH": details instead of the region
    qint64 queryId = 0; // country id of the area request; 0: none is sent
    QList<LoadCountryType> countryList;
    QList<ProvinceModel> provinceList;
    QString country;
    QString province;
    QString city;
    QString cardNumber;
    QString bankName;
    QString kfBankName; // the branch, or an other-bank card's free details text
    BankCardListModel card; // the card shown (its province and city values)
};
