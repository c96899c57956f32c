#pragma once
// The range and filter a history list is loaded with.

#include <QString>

struct HistoryRange
{
    QString startDate;
    QString endDate;
    QString codeOrname;
};
