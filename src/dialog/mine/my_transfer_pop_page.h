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

    // Opens the picker in the window's pop-up layer, anchored on the out-account field
    // `anchor`: `left` to the right of its left edge (the account box's column: 96 in Chinese),
    // 26 below its top for the out account and 146 for the in account, `width` wide (the box's
    // width: 220 in Chinese), 30 per account up to ten, then it scrolls.
    static MyTransferPopPage *showAt(QWidget *anchor, bool isOut,
                                     const QList<MyTransferListModel> &accounts, int left = 96,
                                     int width = 220);
};
