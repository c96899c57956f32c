#pragma once
// The account picker of the institution transfer: one row per account ("organCode", three
// blanks, name); a click fires EventPopTransferResult with that account on the picker bus.

#include <QList>
#include <QWidget>

#include "services/bean/my_transfer_list_model.h"

class MyTransferPopPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyTransferPopPage(const QList<MyTransferListModel> &accounts,
                               QWidget *parent = nullptr);

    // Opens the picker in the window's pop-up layer right under the account box `box` it
    // chooses for, as wide as the box, 30 per account up to ten, then it scrolls.
    static MyTransferPopPage *showAt(QWidget *box, const QList<MyTransferListModel> &accounts);
};
