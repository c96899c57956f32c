#pragma once
// The books of an account as the terminal reads them over the peer's HTTP: its records (the
// asset list) and its whole capital flow, every kind the capital-flow tab asks for, from
// 2000-01-01 to today. The records are the sums of the flow's settled rows: a deposit (3) puts
// what it credited into the cash and the net deposits, a withdrawal (4) takes what it paid out
// (its amount less its penalty, a row of its own) out of both; an exchange (28) moves its amount
// out of one currency and what it bought into the other, a fund transfer (0, 27) its amount out of
// the account it names as its source or into the one it names as its target, each in the cash and
// the net transfers; every other row is realised money, its booked amount (targetMoney in
// targetCurrency, else money in currency) in or out by its direction, unless it names another
// account as its source.
#include <gtest/gtest.h>

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

#include "peer_http.h"
#include "peer_server.h"

namespace peerledger {

struct Sums
{
    double cash = 0;
    double deposits = 0; // less withdrawals
    double transfers = 0;
    double realised = 0;
};

// Every row of the account's capital flow, as the terminal's kinds ask for them.
inline QJsonArray wholeFlow(PeerServer &peer, const QString &token, const QDate &today)
{
    const QString from = QStringLiteral("2000-01-01");
    const QString to = today.toString(Qt::ISODate);
    QJsonArray rows;
    const auto add = [&](const QByteArray &path, QJsonObject body) {
        body.insert("token", token);
        const QJsonObject reply = testsupport::peerPost(peer, path, body);
        EXPECT_EQ(reply.value("code").toString(), "0") << path.constData();
        for (const QJsonValue &v : reply.value("data").toArray())
            rows.append(v);
    };
    for (int type : { 3, 4, 9, 25, 26 })
        add("FinanceAppAPI/charge/queryUserCashFlow",
            { { "startDate", from }, { "endDate", to }, { "type", type } });
    add("FinanceAppAPI/trade/queryTradeSxf", { { "startDate", from }, { "endDate", to } });
    add("FinanceAppAPI/trade/queryTradeYk", { { "startDate", from }, { "endDate", to } });
    add("FinanceAppAPI/charge/queryUserTransfer", { { "startDate", from }, { "endDate", to } });
    for (int type : { 27, 28 })
        add("FinanceAppAPI/charge/queryUserTransfer",
            { { "startDate", from }, { "endDate", to }, { "type", type } });
    add("FinanceAppAPI/charge/queryCashFlowEquity", { { "dateStart", from }, { "dateEnd", to } });
    return rows;
}

inline double amountOf(const QJsonObject &row, const char *key, bool *given = nullptr)
{
    const QString text = row.value(QLatin1String(key)).toString();
    bool ok = false;
    const double v = std::abs(text.toDouble(&ok));
    if (given)
        *given = ok;
    return ok ? v : 0;
}

// The sums of the settled rows by currency, for the account `accountNo`.
inline QHash<QString, Sums> sumsOf(const QJsonArray &rows, const QString &accountNo)
{
    QHash<QString, Sums> sums;
    for (const QJsonValue &v : rows) {
        const QJsonObject row = v.toObject();
        if (row.value("status").toInt() != 1)
            continue;
        const QString currency = row.value("currency").toString();
        const double money = amountOf(row, "money");
        bool hasTarget = false;
        const double target = amountOf(row, "targetMoney", &hasTarget);
        const QString targetCurrency = row.value("targetCurrency").toString().isEmpty()
            ? currency
            : row.value("targetCurrency").toString();
        switch (row.value("type").toInt()) {
        case 3: {
            Sums &s = sums[hasTarget ? targetCurrency : currency];
            s.cash += hasTarget ? target : money;
            s.deposits += hasTarget ? target : money;
            break;
        }
        case 4: // what it paid out: its amount less the penalty taken from it (a row of its own)
            sums[currency].cash -= hasTarget ? target : money;
            sums[currency].deposits -= hasTarget ? target : money;
            break;
        case 28:
            sums[currency].cash -= money;
            sums[currency].transfers -= money;
            sums[targetCurrency].cash += target;
            sums[targetCurrency].transfers += target;
            break;
        case 0:
        case 27:
            for (const auto &[key, sign] :
                 { std::pair { "sourceAccount", -1.0 }, std::pair { "targetAccount", 1.0 } }) {
                if (row.value(QLatin1String(key)).toString() == accountNo) {
                    sums[currency].cash += sign * money;
                    sums[currency].transfers += sign * money;
                }
            }
            break;
        default: {
            // A row naming another account as its source (an institution transfer's penalty)
            // is that account's.
            const QString source = row.value("sourceAccount").toString();
            if (!source.isEmpty() && source != accountNo)
                break;
            const double booked
                = (row.value("direction").toInt() == 2 ? -1.0 : 1.0) * (hasTarget ? target : money);
            Sums &s = sums[hasTarget ? targetCurrency : currency];
            s.cash += booked;
            s.realised += booked;
            break;
        }
        }
    }
    return sums;
}

// The account's records as the asset list gives them.
inline QJsonArray recordsOf(PeerServer &peer, const QString &token)
{
    const QJsonObject reply = testsupport::peerPost(peer, "FinanceAppAPI/cash/queryUnitAssetsList",
                                                    { { "token", token } });
    EXPECT_EQ(reply.value("code").toString(), "0");
    return reply.value("data").toArray();
}

// Each record is the sum of the flow: its cash, its net deposits (净入金), its net transfers
// (净转入), and 总盈亏 − 持仓盈亏 what the flow realised in it; a record that no screen shows
// (USD) holds nothing. The HKD sums, for the caller's further checks.
inline Sums expectRecordsAreTheFlowsSums(PeerServer &peer, const QString &token, const QDate &today)
{
    const QJsonArray records = recordsOf(peer, token);
    EXPECT_FALSE(records.isEmpty());
    const QString accountNo = records.at(0).toObject().value("accountno").toString();
    const QHash<QString, Sums> sums = sumsOf(wholeFlow(peer, token, today), accountNo);
    for (const QJsonValue &v : records) {
        const QJsonObject record = v.toObject();
        const QString currency = record.value("currency").toString();
        SCOPED_TRACE(currency.toStdString());
        const Sums s = sums.value(currency);
        const auto figure
            = [&](const char *key) { return record.value(QLatin1String(key)).toDouble(); };
        EXPECT_NEAR(figure("realcash"), s.cash, 1e-6);
        EXPECT_NEAR(figure("netIncome"), s.deposits, 1e-6);
        EXPECT_NEAR(figure("totalTransfercash"), s.transfers, 1e-6);
        EXPECT_NEAR(figure("totalyk") - figure("holdyk"), s.realised, 1e-6);
        if (currency == QLatin1String("USD")) {
            for (const char *key : { "realcash", "currentCash", "fycash", "netIncome" })
                EXPECT_EQ(figure(key), 0) << key;
        }
    }
    return sums.value(QStringLiteral("HKD"));
}

} // namespace peerledger
