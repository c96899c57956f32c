#pragma once
// The docked order panel: which side (buy or sell form) is shown.

#include <QStringList>

struct TradeNewState
{
    QStringList buttonList { QStringLiteral("买入"), QStringLiteral("卖出") };
    int index = 0; // 0 buy form, 1 sell form
    // The page the panel's page view opens on; replaced by `index` when the trade page
    // rebuilds the panel.
    int pageController = 0;
};
