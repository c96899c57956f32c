/*
 * Maps the JSON keys of a contract to record members in one table, and listOf runs the "data" of a
 * reply through the codec with it. The outcome is the whole list or nothing, so a caller has to
 * tell an empty optional (the reply was refused) from an empty list (the client has no contracts).
 */
#include "pages/mine/mine_finance_record/resp_finance_record.h"

#include <QDebug>

const codec::Schema<RespFinanceRecord> &RespFinanceRecord::schema()
{
    using R = RespFinanceRecord;
    // Built on the first call and shared by later ones. enRealCash goes through text() where the
    // other members use field(), since its QString has to take whatever kind of value arrives.
    static const auto s = codec::Schema<R>()
                              .field("id", &R::id)
                              .field("businessType", &R::businessType)
                              .field("accountNo", &R::accountNo)
                              .field("leverRate", &R::leverRate)
                              .field("yearRate", &R::yearRate)
                              .field("closeLine", &R::closeLine)
                              .field("warnLine", &R::warnLine)
                              .field("effectMonth", &R::effectMonth)
                              .field("takeEffectDate", &R::takeEffectDate)
                              .field("expireDate", &R::expireDate)
                              .field("status", &R::status)
                              .field("statusVal", &R::statusVal)
                              .field("applyDate", &R::applyDate)
                              .field("enCreditCash", &R::enCreditCash)
                              .text("enRealCash", &R::enRealCash)
                              .field("enCreditCashCurrency", &R::enCreditCashCurrency)
                              .field("enRealCashCurrency", &R::enRealCashCurrency)
                              .field("stopCheckDate", &R::stopCheckDate)
                              .field("stopSubmitDate", &R::stopSubmitDate)
                              .field("changeContractButton", &R::changeContractButton)
                              .field("stopContractButton", &R::stopContractButton)
                              .field("renewalType", &R::renewalType)
                              .field("renewalTypeStr", &R::renewalTypeStr);
    return s;
}

std::optional<QList<RespFinanceRecord>> RespFinanceRecord::listOf(const QJsonObject &reply)
{
    const QJsonValue data = reply.value(QStringLiteral("data"));
    // A missing key reads as undefined and an explicit null as null; both leave here with an empty
    // list, so the codec and the warning below are reached only when there is a value to judge.
    if (data.isNull() || data.isUndefined())
        return QList<RespFinanceRecord>();
    codec::Error error;
    std::optional<QList<RespFinanceRecord>> records
        = codec::readList<RespFinanceRecord>(data, &error);
    if (!records)
        qWarning().noquote() << "unusable financing records:" << error.text();
    return records;
}
