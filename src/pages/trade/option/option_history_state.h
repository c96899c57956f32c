#pragma once
// Fields of the ended option contracts: the trade-date range, the two search texts and the
// rows of the last query.

#include <QList>
#include <QString>

#include "kit/text_controller.h"
#include "services/bean/trade_option_model.h"

struct OptionHistoryState
{
    QString startDate; // "yyyy-MM-dd"
    QString endDate;
    kit::TextController nameTextController; // contract number, sent as "name"
    kit::TextController bdController; // name or code, sent as "codeOrName"
    QList<TradeOptionModel> historyList;
};
