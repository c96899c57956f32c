#pragma once
// The institution card view "查看银行卡" (360 x 410): the six fields of an institution's bank
// account as stored. Read only, without a controller.

#include <QWidget>

#include "services/bean/bank_card_list_model.h"

class FieldDisablePage;

class CardCheckOrganPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 410;

    explicit CardCheckOrganPage(const BankCardListModel &card, QWidget *parent = nullptr);

    // Opens the view of `card` modally; a tap outside does not close it.
    static CardCheckOrganPage *open(const BankCardListModel &card);

    // Rows named "accountNameRow", "accountRow", "bankNameRow", "swiftRow", "pathRow",
    // "addressRow".
    FieldDisablePage *row(const QString &objectName) const;
};
