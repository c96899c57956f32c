#pragma once
// The bank picker of the personal card form: one row per bank type; a tap fires the bank.

#include <QList>
#include <QWidget>

#include "services/bean/load_bank_type.h"

class MyPopCardListPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyPopCardListPage(const QList<LoadBankType> &rows, QWidget *parent = nullptr);

    // Shows the picker under `anchor` (a field's box): its left edge, 26 below its top, 220
    // wide, 30 per row up to 10 rows (the rows scroll past that).
    static MyPopCardListPage *showAt(QWidget *anchor, const QList<LoadBankType> &rows);
};
