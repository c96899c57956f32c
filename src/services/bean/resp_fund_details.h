#pragma once
// Reply of the capital-flow, fee and profit-and-loss histories.

#include <QList>
#include <QString>

#include "services/bean/fund_details_info.h"
#include "services/bean/record_codec.h"

struct RespFundDetails
{
    QString code;
    QString msg;
    QList<FundDetailsInfo> data;

    QUORVEX_RECORD(RespFundDetails)
};
