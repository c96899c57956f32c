#pragma once
// Capital-flow and statement demo data: two users (password as the demo user's) whose
// accounts cover the capital-flow list's cell rules — every status colour, absent amounts
// and status, an amount that is not a number, profit and loss of 12.5, -3 and 0, transfers
// out (direction 2) and in, an exchange remark longer than its cell, more than twelve
// deposits in the last seven days — and a statement without its date. One of them is an
// institution with internal transfers (role -1), whose record-type list has eleven entries.

#include <QString>

class PeerServer;

namespace peer {

struct FlowModes
{
    static QString email() { return QStringLiteral("flow@quorvex.test"); }
    static QString organEmail() { return QStringLiteral("flow-organ@quorvex.test"); }
    static constexpr qint64 kUserId = 1601;
    static constexpr qint64 kOrganUserId = 1602;
    static constexpr int kDeposits = 13; // deposit rows in the last seven days
};

void installFlowModes(PeerServer &peer);

} // namespace peer
