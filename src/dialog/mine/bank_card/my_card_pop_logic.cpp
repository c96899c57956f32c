/*
 * Holds the data of the personal card form and carries it from the bank-card list's selection to a
 * finished request. The constructor copies the lists and the card out of two other controllers;
 * onInit() then asks for the card's areas and listens for picks on the event bus. A pick writes
 * its own level and clears the region levels below it, and three flags record how far the region
 * is settled. submitCard() checks texts and flags, then has the form close and the e-mail step
 * open. Area replies hold a guarded pointer because the form may end before they arrive.
 */
#include "dialog/mine/bank_card/my_card_pop_logic.h"

#include <QPointer>

#include "dialog/mine/bank_card/card_form_parts.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/mine/bank_card/my_bank_card_logic.h"
#include "pages/splash/splash_logic.h"
#include "services/api/bank_card_api.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/http/loading.h"
#include "utils/translation/translate.h"
#include "widgets/pop_toast_manager.h"

namespace {
using kit::toast;
// Spaces alone count as empty; the text itself is left as typed.
bool blank(const QString &text) { return text.trimmed().isEmpty(); }
} // namespace

MyCardPopLogic::MyCardPopLogic()
{
    MyCardPopState &s = m_state;
    // Without the splash controller or its loaded config both selection lists stay empty.
    if (auto *splash = kit::Registry::instance().find<SplashLogic>();
        splash && splash->state().loadInitConfig) {
        s.bankCardList = splash->state().loadInitConfig->bankTypeList;
        s.countryList = splash->state().loadInitConfig->countryTypeList;
    }
    // Held aside until the form is known to modify a card: when adding, the early return below
    // leaves the state's own flag false.
    bool cardIsOtherBank = false;
    if (auto *list = kit::Registry::instance().find<MyBankCardLogic>()) {
        s.isModify = list->state().isModify;
        s.selectCard = list->state().selectCard;
        s.realName = list->state().realName;
        cardIsOtherBank = list->state().isOtherBank;
    }
    if (!s.isModify || !s.selectCard)
        return;
    const BankCardListModel &card = *s.selectCard;
    // The request is built from cardNumber while the box shows accountController, so both must
    // start with the same text.
    s.cardNumber = card.cardNoEdit;
    s.accountController.setText(card.cardNoEdit);
    s.bankName = card.bankName;
    s.bankCode = card.bankCode;
    s.kfBankName = card.branchName;
    // An other bank has no region: its details fill the second box and the region ids stay unset,
    // which request() relies on by skipping them.
    if (cardIsOtherBank) {
        s.isOtherBank = true;
        s.detailController.setText(card.branchName);
        return;
    }
    // A card without a country counts as id 1, so its areas can still be requested; a country of
    // "5" gives queryId 5, which is then looked up in the list for its name.
    s.queryId = card.country.isEmpty() ? 1 : card.country.toLongLong();
    s.provinceId = card.province;
    s.cityId = card.city;
    if (card.country.isEmpty()) {
        s.country = QStringLiteral("中国大陆");
    } else {
        // A country that is not listed shows empty; the form still works with its id.
        for (const LoadCountryType &row : s.countryList) {
            if (row.id == s.queryId) {
                s.country = row.name;
                break;
            }
        }
    }
    s.bankController.setText(card.branchName);
}

void MyCardPopLogic::onInit()
{
    initModifyNormalBank();
    listen<EventPopBankResult>(eventPopBus(), [this](const EventPopBankResult &e) {
        PopToastManager::instance()->dissmiss();
        // An event without a bank only closes the picker and leaves the form as it was; the other
        // three handlers do the same.
        if (e.bank)
            chooseBank(*e.bank);
    });
    listen<EventPopCountryResult>(eventPopBus(), [this](const EventPopCountryResult &e) {
        PopToastManager::instance()->dissmiss();
        if (e.country)
            chooseCountry(*e.country);
    });
    listen<EventPopProvinceResult>(eventPopBus(), [this](const EventPopProvinceResult &e) {
        PopToastManager::instance()->dissmiss();
        if (e.province)
            chooseProvince(*e.province);
    });
    listen<EventPopCityResult>(eventPopBus(), [this](const EventPopCityResult &e) {
        PopToastManager::instance()->dissmiss();
        if (e.city)
            chooseCity(*e.city);
    });
    kit::Logic::onInit();
}

void MyCardPopLogic::onClose()
{
    // Picks fired on the shared bus after this no longer reach the closed form.
    cancelSubscriptions();
    kit::Logic::onClose();
}

void MyCardPopLogic::initModifyNormalBank()
{
    // Only a normal bank's card has areas to look up; a new card starts with nothing chosen.
    if (!m_state.isModify || m_state.isOtherBank || !m_state.selectCard)
        return;
    QPointer<MyCardPopLogic> self(this);
    BankCardApi::getProvinceCityList(
        ReqProvinceCity { .id = QString::number(m_state.queryId) },
        [self](const QList<ProvinceModel> &provinces) {
            if (!self)
                return;
            MyCardPopState &s = self->m_state;
            s.provinceList = provinces;
            for (const ProvinceModel &province : provinces) {
                // The card stores its areas as text and the reply as numbers, so they are compared
                // as text: value 12 matches "12" but not "012".
                if (QString::number(province.value) != s.selectCard->province)
                    continue;
                s.province = province.label;
                s.provinceId = QString::number(province.value);
                s.cityList = province.children;
                // The card's own city, by value; none shows empty and the save keeps the
                // card's value.
                for (const CityModel &city : province.children) {
                    if (QString::number(city.value) == s.selectCard->city) {
                        s.city = city.label;
                        break;
                    }
                }
                break;
            }
            // Reached even when no province matched, since provinceId and cityId still hold the
            // card's values from the constructor. Before the reply, or after a failed one, the
            // flags stay as they were, and submitCard() asks for a country while that flag is
            // false.
            s.isCountryChosen = s.isProvinceChosen = s.isCityChosen = true;
            self->update();
        },
        [self](const QString &message) {
            if (self)
                toast(message);
        });
}

void MyCardPopLogic::showBankList()
{
    // The tap moves on from the details box, so its highlight goes off.
    m_state.isOtherInfoFocus = false;
    update();
    emit pickerRequested(Picker::Bank);
}

void MyCardPopLogic::showCountryList() { emit pickerRequested(Picker::Country); }

void MyCardPopLogic::showProvinceList()
{
    if (!m_state.isCountryChosen) {
        toast(tr_("请选择国家/地区"));
        return;
    }
    if (m_state.loadingProvinces)
        return;
    // Both reply handlers must reset this, or later taps on the province field would be ignored.
    m_state.loadingProvinces = true;
    Loading::show();
    QPointer<MyCardPopLogic> self(this);
    BankCardApi::getProvinceCityList(
        ReqProvinceCity { .id = QString::number(m_state.queryId) },
        [self](const QList<ProvinceModel> &provinces) {
            // Comes before the check of self: the indicator must go away even if the form has
            // closed meanwhile.
            Loading::dismiss();
            if (!self)
                return;
            self->m_state.loadingProvinces = false;
            // Stored before the signal, because the page reads the list from the state when it
            // opens the picker.
            self->m_state.provinceList = provinces;
            emit self->pickerRequested(Picker::Province);
        },
        [self](const QString &message) {
            Loading::dismiss();
            if (!self)
                return;
            self->m_state.loadingProvinces = false;
            toast(message);
        });
}

void MyCardPopLogic::showCityList()
{
    if (!m_state.isProvinceChosen) {
        toast(tr_("请选择开户省"));
        return;
    }
    // Needs no request, as the cities came along with the chosen province.
    emit pickerRequested(Picker::City);
}

void MyCardPopLogic::showOtherDetail() { emit otherDetailRequested(); }

void MyCardPopLogic::changeOtherInfoBorderColor(bool focused)
{
    if (!m_state.isOtherBank)
        return;
    m_state.isOtherInfoFocus = focused;
    update();
}

void MyCardPopLogic::changeBranchNameValue(const QString &text)
{
    // One field serves both kinds of bank; isOtherBank decides which box shows it. The box is
    // written only when its text differs, so typing does not write the same text back.
    m_state.kfBankName = text;
    kit::TextController &box
        = m_state.isOtherBank ? m_state.detailController : m_state.bankController;
    if (box.text() != text)
        box.setText(text);
    update();
}

void MyCardPopLogic::changeCardNumber(const QString &text)
{
    m_state.cardNumber = text;
    if (m_state.accountController.text() != text)
        m_state.accountController.setText(text);
}

void MyCardPopLogic::chooseBank(const LoadBankType &bank)
{
    MyCardPopState &s = m_state;
    s.bankName = bank.name;
    // Decides which half of the form counts from here on: "QTYH" leaves the details box, any other
    // code the region and branch.
    s.isOtherBank = bank.code == MyCardPopState::otherBankCode;
    s.bankCode = bank.code;
    s.country.clear();
    s.province.clear();
    s.city.clear();
    s.kfBankName.clear();
    s.bankController.clear();
    s.detailController.clear();
    // Only names and flags are reset. queryId, provinceId and cityId keep their old values, and
    // the false flags stop submitCard() for a normal bank until each level is picked again.
    s.isCountryChosen = s.isProvinceChosen = s.isCityChosen = false;
    if (!s.isOtherBank)
        s.isOtherInfoFocus = false;
    update();
}

void MyCardPopLogic::chooseCountry(const LoadCountryType &country)
{
    MyCardPopState &s = m_state;
    s.country = country.name;
    s.queryId = country.id;
    // The old province and city belong to another country. provinceList may stay, as the next tap
    // on the province field fetches it anew.
    s.province.clear();
    s.city.clear();
    s.isCountryChosen = true;
    s.isProvinceChosen = s.isCityChosen = false;
    update();
}

void MyCardPopLogic::chooseProvince(const ProvinceModel &province)
{
    takeProvince(province);
    // The old city is not one of the new province's cities, so it has to be picked again.
    m_state.city.clear();
    m_state.isCountryChosen = m_state.isProvinceChosen = true;
    m_state.isCityChosen = false;
    update();
}

void MyCardPopLogic::takeProvince(const ProvinceModel &province)
{
    m_state.province = province.label;
    m_state.provinceId = QString::number(province.value);
    m_state.cityList = province.children;
}

void MyCardPopLogic::chooseCity(const CityModel &city)
{
    m_state.city = city.label;
    m_state.cityId = QString::number(city.value);
    m_state.isCountryChosen = m_state.isProvinceChosen = m_state.isCityChosen = true;
    update();
}

ReqAddBankCard MyCardPopLogic::request() const
{
    const MyCardPopState &s = m_state;
    ReqAddBankCard request;
    // The id marks the request as a change of that card; without it the card is a new one.
    if (s.isModify && s.selectCard)
        request.id = QString::number(s.selectCard->id);
    request.cardNo = s.cardNumber;
    request.bankCode = s.bankCode;
    request.branchName = s.kfBankName;
    // For a normal bank with country id 1 this sends "1" and the two picked ids; for an other bank
    // the three fields stay untouched.
    if (!s.isOtherBank) {
        request.country = QString::number(s.queryId);
        request.province = s.provinceId;
        request.city = s.cityId;
    }
    return request;
}

void MyCardPopLogic::submitCard()
{
    MyCardPopState &s = m_state;
    s.isOtherInfoFocus = false;
    update();
    // The chain keeps only the first failure. With a valid number, a bank and a country but no
    // province, it stops at "请选择开户省"; an other bank is asked for nothing but number and details.
    const char *refusal = nullptr;
    if (!CardFormParts::isCardNumber(s.cardNumber))
        refusal = "请输入卡号/账号";
    else if (s.isOtherBank && blank(s.kfBankName))
        refusal = "请输入详细信息";
    else if (!s.isOtherBank) {
        if (s.bankName.isEmpty())
            refusal = "请选择开户行";
        else if (!s.isCountryChosen)
            refusal = "请选择国家/地区";
        else if (!s.isProvinceChosen)
            refusal = "请选择开户省";
        else if (!s.isCityChosen)
            refusal = "请选择开户市";
        else if (blank(s.kfBankName))
            refusal = "请输入开户支行";
    }
    if (refusal) {
        toast(tr_(refusal));
        return;
    }
    // Built before the form is told to close, so the e-mail step gets a copy of its own.
    const ReqAddBankCard built = request();
    closeDialog();
    emit emailStepRequested(built);
}

void MyCardPopLogic::closeDialog() { emit closeRequested(); }
