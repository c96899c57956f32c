#pragma once
// Demo data and hooks of the money dialogs: the company bank account's HTML (with a picture on
// the peer, whose fetches are counted, a local picture and links of both kinds), the
// institution demo user with two accounts, the number of bank cards and of deposit entries a
// user has, the penalty-interest rate of a currency and account, and the broker's review of a
// money request under review (money_books.h).
//
//   POST PeerControl/fundsCards {"email": ..., "count": 0 | 1 | 7 ...}
//   POST PeerControl/fundsEntries {"email": ..., "count": 6}
//   POST PeerControl/fundsInterest {"email": ..., "currency": "HKD" | "CNH",
//                                   "account": "<institution account id>" (optional),
//                                   "interest": 0.01}
//   POST PeerControl/fundsReview {"email": ..., "orderNo": "<the request's number>",
//                                 "status": "done" | "refused"}

#include <QString>

class PeerServer;

namespace peer {

struct PeerAccount;

struct FundsModes
{
    static inline const QString organEmail = QStringLiteral("funds-organ@quorvex.test");
    // The picture the company HTML names on the peer; every fetch of it is a request here.
    static inline const QString bankLogoPath = QStringLiteral("PeerAssets/bank-logo.png");

    // Replaces the account's bank cards (both lists) by `count` generated cards; the third
    // card's masked number has only four characters.
    static void setCards(PeerAccount &account, int count);
    // Replaces the account's deposit entries by `count` generated ones (statuses 1, 2, 0, ...;
    // odd ones whole amounts, even ones with cents).
    static void setEntries(PeerAccount &account, int count);
    // Makes the record of `currency` hold `amount` as its cash, principal and available
    // principal, with no margin, frozen cash or position counted in it (for HKD the account's
    // positions go), so that `amount` is what may be withdrawn or exchanged out.
    static void setAvailable(PeerAccount &account, const QString &currency, double amount);
};

void installFundsModes(PeerServer &peer);

} // namespace peer
