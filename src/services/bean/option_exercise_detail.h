/*
 * Keeps principal, price and clearing sum as text, so callers must parse them before calculating.
 */
#pragma once
// One exercise of an option contract.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct OptionExerciseDetail
{
    qint64 id = 0;
    QString exerciseStyle;
    QString exerciseDate;
    QString nominalPrincipal;
    QString exercisePrice;
    QString exerciseClearSum;

    QUORVEX_RECORD(OptionExerciseDetail)
};
