#pragma once
// State of the mine screen: which sub-tab (capital flow, financing records, bank cards) is
// shown.

struct MineState
{
    static constexpr int kCapitalFlow = 0;
    static constexpr int kFinanceRecords = 1;
    static constexpr int kBankCards = 2;
    static constexpr int kTabCount = 3;

    // The selected sub-tab; the sub-tab page view shows the same page.
    int listSelectedType = kCapitalFlow;
};
