#pragma once
// Demo users for the option-contract pages: one with 250 current contracts (a table longer
// than any first screen), one whose contracts carry amounts that are not numbers ("abc"),
// empty texts and a value past the range of a double ("1e400"). Both sign in like the demo
// user.

#include <QJsonArray>
#include <QString>

class PeerServer;

namespace peer {

struct OptionModes
{
    static inline const QString manyEmail = QStringLiteral("options-many@quorvex.test");
    static inline const QString oddEmail = QStringLiteral("options-odd@quorvex.test");
    static constexpr qint64 kManyUserId = 1471;
    static constexpr qint64 kOddUserId = 1472;
    static constexpr int kManyContracts = 250;

    // `count` current contracts made from `model` (ids and numbers counted up from it).
    static QJsonArray many(const QJsonObject &model, int count);
    // Three contracts made from `model` whose amounts are "abc", "" and "1e400".
    static QJsonArray odd(const QJsonObject &model);
};

void installOptionModes(PeerServer &peer);

} // namespace peer
