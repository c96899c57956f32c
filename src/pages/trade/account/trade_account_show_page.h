#pragma once
// Asset block of the account strip: current and available principal of the HKD and the CNH
// accounts while logged in, the prompt panel otherwise.

#include <QWidget>
#include <functional>
#include <memory>

class TradeTitlePage;
struct UnitAssetInfo;

class TradeAccountShowPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kGold = 0xFFFCBD31;

    TradeAccountShowPage(int loginType, std::shared_ptr<const UnitAssetInfo> hkd,
                         std::shared_ptr<const UnitAssetInfo> cnh,
                         std::function<void()> onOpenAccount, std::function<void()> onLogin,
                         QWidget *parent = nullptr);

    // A figure as the block shows it: two decimals with separators, "--" without a record.
    static QString figure(const UnitAssetInfo *asset, double UnitAssetInfo::*field);

    // Shows other figures in the rows there are (none while the prompt is shown).
    void setAssets(const UnitAssetInfo *hkd, const UnitAssetInfo *cnh);

private:
    // Current and available principal of HKD, then of CNH.
    TradeTitlePage *m_rows[2][2] = {};
};
