#pragma once
// The card drop-down of the withdrawal dialog: one row per card; a click fires
// EventWithDropResult with that card on the finance bus.

#include <QList>
#include <QWidget>

#include "services/bean/bank_card_list_model.h"

class MyTradeWithDropCard : public QWidget
{
    Q_OBJECT
public:
    explicit MyTradeWithDropCard(const QList<BankCardListModel> &cards, QWidget *parent = nullptr);

    static constexpr int kListWidth = 240;

    // Opens the drop-down in the window's pop-up layer under `field` (26 below its top, 240
    // wide or up to the dialog's right edge, 30 per card up to six, then it scrolls).
    static MyTradeWithDropCard *showUnder(QWidget *field, const QList<BankCardListModel> &cards);
};
