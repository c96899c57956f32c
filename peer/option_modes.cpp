/*
 * Two demo users are copied from the demo user, and the contracts already in their accounts are
 * swapped for made-up rows. The users go into StateA first; then each account is fetched from
 * StateB and the first contract in it becomes the model for the new list. An account that holds no
 * contract has no model and keeps its empty list.
 */
#include "option_modes.h"

#include <QJsonObject>
#include <cmath>

#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

void addOptionUser(StateA &a, qint64 id, const QString &email)
{
    // An address already present ends the call here, so installing twice adds no second user.
    if (a.userByEmail(email))
        return;
    const DemoUser *demo = a.userByEmail(QStringLiteral("demo@quorvex.test"));
    if (!demo)
        return;
    // A full copy, so that nothing reads through `demo` once append may have moved the users in
    // memory.
    DemoUser user = *demo;
    user.id = id;
    user.email = email;
    user.realName = QStringLiteral("期权样本");
    user.watchList.clear();
    user.readNotices.clear();
    user.deletedNotices.clear();
    // "847" and the id's last five digits, padded with zeros: user 1471 gets 84701471, so the copy
    // doesn't keep the demo user's number.
    for (DemoTradeAccount &account : user.accounts)
        account.accountNo = QStringLiteral("847%1").arg(id % 100000, 5, 10, QLatin1Char('0'));
    a.users.append(user);
}

} // namespace

QJsonArray OptionModes::many(const QJsonObject &model, int count)
{
    QJsonArray rows;
    // Each model id opens a block of 1000 row ids: model 7 gives 7000 to 7249 for 250 rows. A
    // `count` above 1000 would run into the next model's block.
    const qint64 base = model.value("id").toInteger() * 1000;
    const double modelPrincipal = model.value("principal").toString().toDouble();
    for (int i = 0; i < count; ++i) {
        QJsonObject row = model;
        const qint64 principal = 100000 * qint64(i + 1);
        row.insert("id", base + i);
        row.insert("contractNo", QStringLiteral("OTCM%1").arg(i + 1, 4, 10, QLatin1Char('0')));
        row.insert("principal", QString::number(principal));
        // Its exercises take the same share of its own nominal as the model's of the model's.
        QJsonArray exercises;
        int k = 0;
        for (const QJsonValue &v : model.value("optionexerciseList").toArray()) {
            QJsonObject e = v.toObject();
            // A model of 500000 with an exercise of 100000 gives 0.2, so the third row (300000)
            // gets an exercise of 60000. A model principal that is zero or not a number gives 0
            // and avoids the division.
            const double share = modelPrincipal > 0
                ? e.value("nominalPrincipal").toString().toDouble() / modelPrincipal
                : 0;
            // Row 7000 numbers its exercises from 70001; up to ten a row stay apart from those of
            // the next row, which start at 70011.
            e.insert("id", (base + i) * 10 + ++k);
            e.insert("nominalPrincipal", QString::number(std::llround(share * principal)));
            exercises.append(e);
        }
        row.insert("optionexerciseList", exercises);
        rows.append(row);
    }
    return rows;
}

QJsonArray OptionModes::odd(const QJsonObject &model)
{
    QJsonArray rows;
    const qint64 base = model.value("id").toInteger() * 1000;
    const QString amounts[] = { QStringLiteral("abc"), QString(), QStringLiteral("1e400") };
    for (int i = 0; i < 3; ++i) {
        QJsonObject row = model;
        row.insert("id", base + i);
        row.insert("contractNo", QStringLiteral("OTCX%1").arg(i + 1));
        // Only these amounts are replaced, all seven with the same text in one row; dates, status
        // and exercises stay the model's.
        for (const char *key : { "principal", "canNominalPrincipal", "canNominalPrice", "ykmoney",
                                 "optionFee", "settleMoney", "lastPrice" })
            row.insert(key, amounts[i]);
        rows.append(row);
    }
    return rows;
}

void installOptionModes(PeerServer &peer)
{
    StateA &a = peer.state<StateA>();
    addOptionUser(a, OptionModes::kManyUserId, OptionModes::manyEmail);
    addOptionUser(a, OptionModes::kOddUserId, OptionModes::oddEmail);
    StateB &b = peer.state<StateB>();
    PeerAccount &many = b.account(OptionModes::kManyUserId);
    if (!many.currentOptions.isEmpty())
        many.currentOptions = OptionModes::many(many.currentOptions.at(0).toObject(),
                                                OptionModes::kManyContracts);
    PeerAccount &odd = b.account(OptionModes::kOddUserId);
    if (!odd.currentOptions.isEmpty()) {
        // Taken out before the list is overwritten, since the list itself holds the model.
        const QJsonObject inForce = odd.currentOptions.at(0).toObject();
        odd.currentOptions = OptionModes::odd(inForce);
        if (!odd.endedOptions.isEmpty())
            odd.endedOptions = OptionModes::odd(odd.endedOptions.last().toObject());
    }
}

} // namespace peer
