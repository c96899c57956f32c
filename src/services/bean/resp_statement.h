#pragma once
// One statement of the statement list: its date as the server writes it, and its name.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct RespStatement
{
    QString date; // "" when the server sent none
    QString name;

    QUORVEX_RECORD(RespStatement)
};
