#pragma once
// Controller of the personal card view: names the card's province and city from the area list
// of its country. It changes nothing.

#include "dialog/mine/bank_card/card_check_pop_state.h"
#include "kit/logic.h"

struct MyBankCardState;

class CardCheckPopLogic : public kit::Logic
{
    Q_OBJECT
public:
    // Country id of a card without one, and its name (shown as written in both languages).
    static constexpr qint64 kDefaultCountryId = 1;
    static inline const QString kDefaultCountry = QStringLiteral("中国大陆");

    explicit CardCheckPopLogic(CardCheckPopState state = {}, QObject *parent = nullptr);

    // The view's state for the selected card of `cards` (none: an empty view).
    static CardCheckPopState stateFor(const MyBankCardState &cards,
                                      const QList<LoadCountryType> &countries);
    // The state for the bank-card tab's selection and the reference lists of the session.
    static CardCheckPopState currentState();

    CardCheckPopState &state() { return m_state; }
    const CardCheckPopState &state() const { return m_state; }

    void onInit() override;
    // Asks for the areas of the card's country unless it is an other-bank card.
    void initModifyNormalBank();
    // Removes this controller and closes the view.
    void closeDialog();

    // Fills province and city from an area reply: the province whose value is the card's
    // province, and of its cities the one whose value is the card's city.
    void applyAreas(const QList<ProvinceModel> &provinces);

signals:
    void closeRequested();

private:
    CardCheckPopState m_state;
};
