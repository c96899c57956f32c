#pragma once
// Controller of the personal bank-card form: builds the form from the bank-card list's
// selected card (add or modify), loads the provinces of the card's country when modifying,
// runs the pickers (the province list is fetched at every tap), takes their picks, checks the
// form and hands the filled request to the e-mail code step.

#include "dialog/mine/bank_card/my_card_pop_state.h"
#include "kit/logic.h"
#include "services/bean/req_add_bank_card.h"

class MyCardPopLogic : public kit::Logic
{
    Q_OBJECT
public:
    enum class Picker { Bank, Country, Province, City };

    MyCardPopLogic();

    MyCardPopState &state() { return m_state; }

    void onInit() override;
    void onClose() override;
    // Modify mode of a normal bank: asks for the areas of the card's country, takes the
    // card's province and city from the reply and counts the region as chosen.
    void initModifyNormalBank();

    void showBankList();
    void showCountryList();
    // Toast while no country is chosen; otherwise fetches the provinces under the loading
    // indicator and opens the picker with them.
    void showProvinceList();
    // Toast while no province is chosen; otherwise opens the picker over the province's cities.
    void showCityList();
    void showOtherDetail();
    void changeOtherInfoBorderColor(bool focused);
    void changeBranchNameValue(const QString &text);
    void changeCardNumber(const QString &text);

    // The picks (the picker events land here).
    void chooseBank(const LoadBankType &bank);
    void chooseCountry(const LoadCountryType &country);
    void chooseProvince(const ProvinceModel &province);
    void chooseCity(const CityModel &city);

    // The request the form makes now ("code" empty; region null for an other bank).
    ReqAddBankCard request() const;
    // Checks in order; the first failure is a toast. Passed: the form closes and the e-mail
    // step opens with the request.
    void submitCard();
    void closeDialog();

signals:
    void pickerRequested(MyCardPopLogic::Picker picker);
    void otherDetailRequested();
    void closeRequested();
    void emailStepRequested(const ReqAddBankCard &request);

private:
    void takeProvince(const ProvinceModel &province);

    MyCardPopState m_state;
};
