/*
 * Prepares the read-only view of a personal bank card. The state is first built from the selected
 * card and the session's country list; the areas of the card's country are then requested, and the
 * reply turns the stored province and city values into names. If that request fails, a toast shows
 * the message and the names stay unfilled.
 */
#include "dialog/mine/bank_card/card_check_pop_logic.h"

#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/mine/bank_card/my_bank_card_logic.h"
#include "pages/splash/splash_state.h"
#include "services/api/bank_card_api.h"

namespace {

// A decimal id; none for any other text.
std::optional<qint64> decimalId(const QString &text)
{
    // The whole text must be a number that fits 64 bits: "44" gives 44, while "CN", "4a" and an
    // empty text give nothing.
    bool ok = false;
    const qint64 id = text.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return id;
}

} // namespace

CardCheckPopLogic::CardCheckPopLogic(CardCheckPopState state, QObject *parent)
    : kit::Logic(parent)
    , m_state(std::move(state))
{ }

// The cases are tested in order: no selected card, an other-bank card, a card without a country,
// then a card with one. Each early return leaves the remaining fields at their defaults.
CardCheckPopState CardCheckPopLogic::stateFor(const MyBankCardState &cards,
                                              const QList<LoadCountryType> &countries)
{
    CardCheckPopState s;
    s.realName = cards.realName;
    s.isOtherBank = cards.isOtherBank;
    s.countryList = countries;
    if (!cards.selectCard)
        return s;
    const BankCardListModel &card = *cards.selectCard;
    s.card = card;
    s.cardNumber = card.cardNoEdit;
    s.bankName = card.bankName;
    s.kfBankName = card.branchName;
    // An other-bank card gets the default id but no country name, and initModifyNormalBank
    // requests no areas for it.
    if (s.isOtherBank) {
        s.queryId = kDefaultCountryId;
        return s;
    }
    if (card.country.isEmpty()) {
        s.queryId = kDefaultCountryId;
        s.country = kDefaultCountry;
        return s;
    }
    // A country that is not a decimal id names nothing and asks for no areas.
    const std::optional<qint64> id = decimalId(card.country);
    // Zero marks an unusable country: "7" gives 7 and leads to a request, "abc" gives 0 and
    // initModifyNormalBank stops there.
    s.queryId = id.value_or(0);
    if (!id)
        return s;
    // An id that the list does not hold leaves the name unset, yet its areas are still requested.
    for (const LoadCountryType &country : countries) {
        if (country.id == *id) {
            s.country = country.name;
            break;
        }
    }
    return s;
}

CardCheckPopState CardCheckPopLogic::currentState()
{
    // Stands in when the bank-card tab has no controller registered, so stateFor still gets a
    // valid object to read.
    static const MyBankCardState none;
    const auto *cards = kit::Registry::instance().find<MyBankCardLogic>();
    QList<LoadCountryType> countries;
    if (auto *main = kit::Registry::instance().find<MainLogic>()) {
        if (const auto &config = main->splashState().loadInitConfig)
            countries = config->countryTypeList;
    }
    return stateFor(cards ? cards->state() : none, countries);
}

void CardCheckPopLogic::onInit() { initModifyNormalBank(); }

void CardCheckPopLogic::initModifyNormalBank()
{
    if (m_state.isOtherBank || m_state.queryId == 0)
        return;
    // The view may be closed before the areas arrive, so both callbacks check that the controller
    // still exists.
    QPointer<CardCheckPopLogic> self(this);
    BankCardApi::getProvinceCityList(
        ReqProvinceCity { QString::number(m_state.queryId) },
        [self](const QList<ProvinceModel> &provinces) {
            if (self)
                self->applyAreas(provinces);
        },
        [self](const QString &message) {
            if (!self)
                return;
            if (auto *overlay = kit::Overlay::instance())
                overlay->toast(message);
        });
}

void CardCheckPopLogic::applyAreas(const QList<ProvinceModel> &provinces)
{
    m_state.provinceList = provinces;
    for (const ProvinceModel &province : provinces) {
        // The card holds its codes as text and the list as numbers, so they are compared as text:
        // "12" matches 12, but "012" does not.
        if (QString::number(province.value) != m_state.card.province)
            continue;
        m_state.province = province.label;
        // The card's own city by its value; a value the list does not hold shows nothing.
        for (const CityModel &city : province.children) {
            if (QString::number(city.value) == m_state.card.city) {
                m_state.city = city.label;
                break;
            }
        }
        // Stops at the first matching province, even if none of its cities matched.
        break;
    }
    // Runs without a match too, since the province list itself has changed.
    update();
}

// The view is told first and the removal comes last, because it may end this object. A different
// controller registered in the meantime is left in place.
void CardCheckPopLogic::closeDialog()
{
    emit closeRequested();
    if (kit::Registry::instance().find<CardCheckPopLogic>() == this)
        kit::Registry::instance().remove<CardCheckPopLogic>();
}
