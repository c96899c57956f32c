#pragma once
// Fields of the history tab's head: the chosen sub-tab, the note line, the name/code text
// and the date range shown.

#include <QString>

#include "kit/text_controller.h"

struct TradeHistoryState
{
    int historyListType = 0; // 0 成交记录, 1 成交汇总, 2 委托记录
    int currentPage = 0; // the sub-page shown
    kit::TextController editingController; // never cleared by the tab
    double tipHeight = 26; // 0 hides the note line
    QString startDate;
    QString endDate;
    int historyType = 0; // chooses the note text and the export
};
