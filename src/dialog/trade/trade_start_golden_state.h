#pragma once
// The deposit notice form's data: both currency choices, the amount, the chosen card and the
// two receipt slots. A slot keeps the bytes it showed and uploaded (read once from the chosen
// file) and a generation that tells its own upload reply from one of an earlier pick.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "kit/text_controller.h"
#include "services/bean/bank_card_list_model.h"

struct TradeStartGoldenState
{
    int goldenCurrency = 0; // 0 none, 2 HKD, 3 USD, 4 CNH
    int accountCurrency = 0; // 0 none, 1 HKD, 2 CNH
    std::optional<QString> imgObjectId;
    std::optional<QString> imgTwoObjectId;
    QString img;
    QString imgTwo;
    QByteArray imgBytes;
    QByteArray imgTwoBytes;
    int imgGeneration = 0;
    int imgTwoGeneration = 0;
    std::optional<BankCardListModel> card;
    kit::TextController controller;
    QList<BankCardListModel> cardList;
    // A notice is on its way: the form starts nothing else until its reply.
    bool submitting = false;
};
