/*
 * Wraps the shared card list as a pop-up and reports the chosen card through the finance event
 * bus, so the list needs no pointer to the form that opened it.
 */
#include "dialog/trade/my_trade_start_golden_card.h"

#include <QVBoxLayout>
#include <memory>

#include "dialog/trade/funds_form_parts.h"
#include "utils/eventbus/event_finance_select_result.h"
#include "widgets/pop_toast_manager.h"

MyTradeStartGoldenCard::MyTradeStartGoldenCard(const QList<BankCardListModel> &cards,
                                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("startGoldenCardList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FundsFormParts::cardList(cards, [](const BankCardListModel &card) {
        // The event carries its own shared copy of the card, which stays valid after the list and
        // its rows are gone.
        eventFinanceBus().fire(
            EventStartGoldenResult { std::make_shared<const BankCardListModel>(card) });
    }));
}

MyTradeStartGoldenCard *MyTradeStartGoldenCard::showUnder(QWidget *field,
                                                          const QList<BankCardListModel> &cards)
{
    auto *list = new MyTradeStartGoldenCard(cards);
    const QPoint anchor = PopToastManager::anchorOf(field);
    // The height follows the number of cards: two give 60, and eight stop at six rows, 180.
    PopToastManager::instance()->buildUI(list, field, anchor.x(), anchor.y(),
                                         FundsFormParts::listHeight(cards.size(), 6), 0, 26, 225);
    return list;
}
