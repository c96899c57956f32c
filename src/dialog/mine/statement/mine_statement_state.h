#pragma once
// Fields of the statement dialog: the range and the statements it holds.

#include <QList>
#include <QString>

#include "services/bean/resp_statement.h"

struct MineStatementState
{
    QString startDate; // "yyyy-MM-dd"
    QString endDate;
    QList<RespStatement> modelList;
};
