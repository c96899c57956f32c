#pragma once
// Bank-card demo data and hooks: users whose cards cover the card tab's views (a card without
// a country, an other-bank card, a city the area list does not hold, logos on the peer, over
// the size cap and on a file: address), institutions of roles -1 and 1 with their bank
// accounts, the number of cards a user has and a failing area list.
//
//   POST PeerControl/bankCards {"email": ..., "count": 0 | 1 | 2 | 7}
//   POST PeerControl/bankAreaFailure {"times": 1}   (the next area lists fail; -1: all of them)
//
// A card's "logo" starting with "{peer}" is served with this peer's own address.

#include <QJsonArray>
#include <QString>

class PeerServer;

namespace peer {

struct PeerAccount;

struct BankCardModes
{
    static inline const QString email = QStringLiteral("cards@quorvex.test");
    static inline const QString organEmail = QStringLiteral("cards-organ@quorvex.test");
    static inline const QString restrictedEmail = QStringLiteral("cards-restricted@quorvex.test");
    static constexpr qint64 kUserId = 1901;
    static constexpr qint64 kOrganId = 1902; // role -1
    static constexpr qint64 kRestrictedId = 1903; // role 1

    static inline const QString logoPath = QStringLiteral("PeerAssets/card-logo.png");
    static inline const QString largeLogoPath = QStringLiteral("PeerAssets/card-logo-large.png");
    static inline const QString peerPlaceholder = QStringLiteral("{peer}");
    static inline const QString fileLogo = QStringLiteral("file:///etc/hostname");
    static constexpr qint64 kLargeLogoBytes = 300 * 1024;
    static inline const QString areaPath = QStringLiteral("Customer/user/queryAreaList");

    // `count` generated personal cards: a named bank's card without a country (province
    // 440000, city 440300, the peer's logo), an other-bank card "QTYH" (the large logo), a
    // card of country 86 whose city the area list does not hold (a file: logo), then named
    // banks' cards of country 1.
    static QJsonArray personalCards(qint64 uid, int count);
    // `count` institution bank accounts; the second is of the other-bank code "QTYH".
    static QJsonArray organCards(qint64 uid, int count);
    // `cards` with every "{peer}" of a logo replaced by `base`.
    static QJsonArray withPeerAddress(QJsonArray cards, const QString &base);
};

void installBankCardModes(PeerServer &peer);

} // namespace peer
