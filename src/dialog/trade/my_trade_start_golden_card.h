#pragma once
// The card drop-down of the deposit notice form: one row per card; a click fires
// EventStartGoldenResult with that card on the finance bus.

#include <QList>
#include <QWidget>

#include "services/bean/bank_card_list_model.h"

class MyTradeStartGoldenCard : public QWidget
{
    Q_OBJECT
public:
    explicit MyTradeStartGoldenCard(const QList<BankCardListModel> &cards,
                                    QWidget *parent = nullptr);

    // Opens the drop-down in the window's pop-up layer under `field` (26 below its top, 225
    // wide, 30 per card up to six, then it scrolls).
    static MyTradeStartGoldenCard *showUnder(QWidget *field, const QList<BankCardListModel> &cards);
};
