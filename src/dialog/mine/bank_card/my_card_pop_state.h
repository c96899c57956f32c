#pragma once
// The personal bank-card form: the selection lists, what is chosen and typed, and how far the
// region is chosen (country, province, city, level by level).

#include <QList>
#include <QString>
#include <optional>

#include "kit/text_controller.h"
#include "services/bean/bank_card_list_model.h"
#include "services/bean/city_model.h"
#include "services/bean/load_bank_type.h"
#include "services/bean/load_country_type.h"
#include "services/bean/province_model.h"

struct MyCardPopState
{
    static inline const QString otherBankCode = QStringLiteral("QTYH");

    // Read from the bank-card list when the form is created.
    bool isModify = false;
    std::optional<BankCardListModel> selectCard; // the card modified

    bool isOtherBank = false; // the chosen bank is "QTYH": one details box, no region
    QList<LoadBankType> bankCardList;
    QList<LoadCountryType> countryList;
    QList<ProvinceModel> provinceList; // of the last area-list reply
    QList<CityModel> cityList; // of the chosen province
    QString cardNumber;
    QString bankName;
    QString bankCode;
    QString country;
    QString province;
    QString city;
    qint64 queryId = 1; // the chosen country's id
    QString provinceId;
    QString cityId;
    QString kfBankName; // the branch, or the details of an other bank
    QString realName;
    kit::TextController accountController; // card number
    kit::TextController bankController; // branch
    kit::TextController detailController; // details of an other bank
    bool isCountryChosen = false;
    bool isProvinceChosen = false;
    bool isCityChosen = false;
    bool isOtherInfoFocus = false;
    // The province list is being fetched for the picker: further taps wait for it.
    bool loadingProvinces = false;
};
