#pragma once
// Reply of the transfer and dividend-tax histories.

#include <QList>
#include <QString>

#include "services/bean/fund_details_info.h"
#include "services/bean/record_codec.h"

struct RespFundTransferDetails
{
    QString code;
    QString msg;
    QList<FundDetailsInfo> data;

    QUORVEX_RECORD(RespFundTransferDetails)
};
