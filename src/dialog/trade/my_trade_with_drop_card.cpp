/*
 * Wraps the shared card list as a pop-up for the withdrawal dialog and reports the chosen card
 * through the finance event bus. Before it opens, the list's width is fitted to the room between
 * the field and the dialog's right edge.
 */
#include "dialog/trade/my_trade_with_drop_card.h"

#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "dialog/trade/funds_form_parts.h"
#include "dialog/trade/trade_with_drop_page.h"
#include "utils/eventbus/event_finance_select_result.h"
#include "widgets/pop_toast_manager.h"

MyTradeWithDropCard::MyTradeWithDropCard(const QList<BankCardListModel> &cards, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("withDropCardList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FundsFormParts::cardList(cards, [](const BankCardListModel &card) {
        eventFinanceBus().fire(
            EventWithDropResult { std::make_shared<const BankCardListModel>(card) });
    }));
}

MyTradeWithDropCard *MyTradeWithDropCard::showUnder(QWidget *field,
                                                    const QList<BankCardListModel> &cards)
{
    auto *list = new MyTradeWithDropCard(cards);
    const QPoint anchor = PopToastManager::anchorOf(field);
    // 240 wide, but never past the dialog's right edge: the English form's field sits further
    // right, behind its longer captions.
    int width = kListWidth;
    // Climbs from the field to the enclosing dialog; if there is none, the width stays at 240.
    for (QWidget *w = field->parentWidget(); w; w = w->parentWidget()) {
        if (qobject_cast<TradeWithDropPage *>(w)) {
            // mapTo gives the field's left edge in dialog coordinates. In a dialog 500 wide, a
            // field at 300 leaves 200, so the list narrows to 200; a field at 200 leaves 300, and
            // 240 stands.
            width = std::min(width, w->width() - field->mapTo(w, QPoint()).x());
            break;
        }
    }
    PopToastManager::instance()->buildUI(list, field, anchor.x(), anchor.y(),
                                         FundsFormParts::listHeight(cards.size(), 6), 0, 26, width);
    return list;
}
