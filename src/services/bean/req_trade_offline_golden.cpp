/*
 * Ties the deposit notice's fields to their keys and builds the text for its "files" field from up
 * to two receipt ids.
 */
#include "services/bean/req_trade_offline_golden.h"

#include <QStringList>

const codec::Schema<ReqTradeOfflineGolden> &ReqTradeOfflineGolden::schema()
{
    static const auto s = codec::Schema<ReqTradeOfflineGolden>()
                              .field("bankid", &ReqTradeOfflineGolden::bankid)
                              .field("cyn", &ReqTradeOfflineGolden::cyn)
                              .field("money", &ReqTradeOfflineGolden::money)
                              .field("files", &ReqTradeOfflineGolden::files)
                              .field("targetCurrency", &ReqTradeOfflineGolden::targetCurrency);
    return s;
}

// Empty ids are dropped before joining, so no stray comma appears: "a" and "b" give "a,b", "" and
// "b" give "b", and two empty ids give an empty text.
QString ReqTradeOfflineGolden::joinFiles(const QString &first, const QString &second)
{
    QStringList ids;
    for (const QString &id : { first, second }) {
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids.join(QLatin1Char(','));
}
