#pragma once
// One margin-financing contract as the server reports it. Every key is required: a record
// with a key missing or of another kind is refused as a whole.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "services/bean/record_codec.h"

struct RespFinanceRecord
{
    qint64 id = 0;
    QString businessType;
    QString accountNo;
    QString leverRate;
    QString yearRate;
    QString closeLine;
    QString warnLine;
    QString effectMonth;
    QString takeEffectDate;
    QString expireDate;
    QString status; // display text of the status
    QString statusVal; // status code: "effect", "stopCheck", "stopSign", "changeCheck", "stop", ...
    QString applyDate;
    double enCreditCash = 0;
    QString enRealCash; // the text form of whatever the server sends ("null" when absent)
    QString enCreditCashCurrency;
    QString enRealCashCurrency;
    QString stopCheckDate;
    QString stopSubmitDate;
    qint64 changeContractButton = 0;
    qint64 stopContractButton = 0;
    qint64 renewalType = 0; // 1 automatic renewal, 2 termination at expiry, 3 not changeable
    QString renewalTypeStr;

    // The highlighted row; never read from or written to JSON.
    bool selected = false;

    // The records of a "queryRecord" reply: its "data" list (null counts as empty); nothing
    // when "data" is not a list or one record is unusable (the reply is void as a whole).
    static std::optional<QList<RespFinanceRecord>> listOf(const QJsonObject &reply);

    QUORVEX_RECORD(RespFinanceRecord)
};
