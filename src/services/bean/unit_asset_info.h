#pragma once
// The assets of one currency of the securities account. The session state keeps copies
// whose recomputed figures follow the live quotes.

#include <QList>
#include <QString>

#include "services/bean/record_codec.h"

struct UnitAssetInfo
{
    QString accountno;
    QString currency;
    double currentCash = 0;
    double wccash = 0;
    double fycash = 0;
    double netIncome = 0;
    double totalValue = 0;
    double totalValuecy = 0;
    double riskRate = 0;
    double totalyk = 0;
    double holdyk = 0;
    double todayyk = 0;
    double realcash = 0;
    double lastdaycash = 0;
    double todayDeposit = 0;
    double todayWithdrawal = 0;
    double wtbzj = 0;
    double frozencash = 0;
    double levelnum = 0;
    double lastdayFrozenCash = 0;
    double transfercash = 0;
    double totalTransfercash = 0;

    QUORVEX_RECORD(UnitAssetInfo)
};
