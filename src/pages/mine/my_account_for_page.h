#pragma once
// User card of the account panel: the account-opening card while no trade account is
// enabled, else the user's name, id, securities account and the account's principal in HKD.

#include <QWidget>
#include <functional>

#include "pages/main/rate.h"

struct MainState;
class QLabel;

class MyAccountForPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kLinkGold = 0xFFF4B019;
    static constexpr QRgb kNotLoggedGrey = 0xFF67737D;
    // The gap between the items of the second line, and how far it gives way.
    static constexpr int kItemGap = 50;
    static constexpr int kItemGapMin = 16;

    // HKD principal: HKD current cash plus CNH current cash at the CNH→HKD selling rate
    // (1 when the rate is missing); a missing record counts 0. Not rounded.
    static double getCurrentBJ(const MainState *main, const RateMap &rates);
    // "1,108.00 HKD".
    static QString principalText(double principal);

    MyAccountForPage(const MainState *main, double principal, std::function<void()> onOpenAccount,
                     QWidget *parent = nullptr);

    // Redraws the principal line alone (the assets changed).
    void setPrincipal(double principal);
    QLabel *principalLabel() const { return m_principal; }

private:
    void buildOpenAccountCard(std::function<void()> onOpenAccount);
    void buildUserCard(const MainState &main, double principal);

    QLabel *m_principal = nullptr;
};
