#pragma once
// Fields of the capital-flow tab: the range and record type chosen in its head, the type of
// the rows shown, the record-type list of the last opening of its pop-up, and the rows.

#include <QList>
#include <QString>
#include <QStringList>

#include "services/bean/fund_details_info.h"

struct CapitalFlowState
{
    QString startDate; // "yyyy-MM-dd"
    QString endDate;
    QString typeTitle = QStringLiteral("入金记录"); // source text of the chosen type
    QString listTitle = QStringLiteral("入金记录"); // source text of the type of the rows shown
    int typeIndex = 0;
    bool isOrgan = false; // the last list built held "机构内转记录"
    bool dropDown = false; // the record-type pop-up is open
    QStringList recordTypes; // source texts of the list built at the last opening
    QList<FundDetailsInfo> modelList;
};
