/*
 * Checks the asset figures as plain calculations, with no window, login or peer. One test gives a
 * record and a kind number to textShowPrice and compares the text and style that come back. The
 * other follows the principal from the two currency records and a rate map through getCurrentBJ to
 * the text of principalText.
 */
#include <gtest/gtest.h>

#include "pages/main/main_state.h"
#include "pages/mine/my_account_for_page.h"
#include "pages/mine/my_title_show_page.h"
#include "services/bean/unit_asset_info.h"

namespace {

using Style = MyTitleShowPage::Style;

// A record in which the financing figures can be computed, so that a case changes only the field
// it is about. Unchanged, it gives 12.35% for kind 2 (0.123456 as a percentage) and 150.00 for
// kind 7 (200 less 50).
UnitAssetInfo financed()
{
    UnitAssetInfo a;
    a.levelnum = 1;
    a.currentCash = 1000;
    a.wccash = 200;
    a.wtbzj = 50;
    a.riskRate = 0.123456;
    return a;
}

struct FigureCase
{
    const char *what;
    std::function<void(UnitAssetInfo &)> change;
    int kind;
    QString text;
    Style style;
};

TEST(AssetFiguresTest, CellTextsFollowTheirRules)
{
    // Several rows test which rule wins for kind 2: level 0 or zero maintenance gives "--", and a
    // principal of zero or below gives "∞" although a rate is stored. A tiny negative rate must
    // round to 0.00% without a minus sign.
    const FigureCase cases[] = {
        { "current cash in gold", [](auto &a) { a.currentCash = 1234.5; }, 0, "1,234.50",
          Style::Gold },
        { "available rounded to cents", [](auto &a) { a.fycash = 0.125; }, 1, "0.13",
          Style::Plain },
        { "risk rate in percent", [](auto &) {}, 2, "12.35%", Style::Plain },
        { "risk rate without separators", [](auto &a) { a.riskRate = 12.3456; }, 2, "1234.56%",
          Style::Plain },
        { "no financing level", [](auto &a) { a.levelnum = 0; }, 2, "--", Style::Plain },
        { "negative principal", [](auto &a) { a.currentCash = -5; }, 2, "∞", Style::Plain },
        { "zero principal", [](auto &a) { a.currentCash = 0; }, 2, "∞", Style::Plain },
        { "no maintenance", [](auto &a) { a.wccash = 0; }, 2, "--", Style::Plain },
        { "tiny rate", [](auto &a) { a.riskRate = 0.000000001; }, 2, "0.00%", Style::Plain },
        { "tiny negative rate", [](auto &a) { a.riskRate = -0.000000001; }, 2, "0.00%",
          Style::Plain },
        { "maintenance margin", [](auto &) {}, 7, "150.00", Style::Plain },
        { "maintenance without level", [](auto &a) { a.levelnum = 0; }, 7, "--", Style::Plain },
        { "net transfer", [](auto &a) { a.totalTransfercash = -1000; }, 3, "-1,000.00",
          Style::Plain },
        { "zero P&L", [](auto &a) { a.totalyk = 0; }, 8, "0.00", Style::Plain },
        { "gain", [](auto &a) { a.holdyk = 1234567.891; }, 9, "+1,234,567.89", Style::Rise },
        { "loss", [](auto &a) { a.todayyk = -3; }, 10, "-3.00", Style::Fall },
    };
    for (const FigureCase &c : cases) {
        // A new record for each row keeps one case's change out of the next.
        UnitAssetInfo a = financed();
        c.change(a);
        const MyTitleShowPage::Figure figure = MyTitleShowPage::textShowPrice(&a, c.kind);
        EXPECT_EQ(figure.text, c.text) << c.what;
        EXPECT_EQ(figure.style, c.style) << c.what;
    }
    // A missing record gives "--" in plain style for all eleven kinds, so callers may pass null.
    for (int kind = 0; kind <= 10; ++kind)
        EXPECT_EQ(MyTitleShowPage::textShowPrice(nullptr, kind),
                  (MyTitleShowPage::Figure { "--", Style::Plain }))
            << "no record, kind " << kind;
    EXPECT_EQ(MyTitleShowPage::colorOf(Style::Rise), QColor(0xFFFB5B51));
    EXPECT_EQ(MyTitleShowPage::colorOf(Style::Fall), QColor(0xFF00BD9A));
}

TEST(AssetFiguresTest, PrincipalAddsCnhAtItsSellingRate)
{
    const auto asset = [](double cash) {
        auto a = std::make_shared<UnitAssetInfo>();
        a->currentCash = cash;
        return a;
    };
    // Three situations for 1000 HKD and 100 CNH: a rate of 1.08 gives 1000 + 108 = 1108, while a
    // missing rate and an empty one both count as 1 and give 1100.
    RateMap withRate;
    withRate.insertIfAbsent("RATE_CNH_HKD_STOCK_SELL", { "RATE_CNH_HKD_STOCK_SELL", "1.08" });
    RateMap emptyRate;
    emptyRate.insertIfAbsent("RATE_CNH_HKD_STOCK_SELL", { "RATE_CNH_HKD_STOCK_SELL", "" });
    MainState s;
    s.hkdUnitAsset = asset(1000);
    s.cnhUnitAsset = asset(100);
    EXPECT_EQ(MyAccountForPage::principalText(MyAccountForPage::getCurrentBJ(&s, withRate)),
              "1,108.00 HKD");
    EXPECT_EQ(MyAccountForPage::principalText(MyAccountForPage::getCurrentBJ(&s, RateMap())),
              "1,100.00 HKD");
    EXPECT_EQ(MyAccountForPage::getCurrentBJ(&s, emptyRate), 1100);
    // A missing record counts as zero: without CNH the sum is 1000, and without both it is 0.00
    // HKD rather than "--".
    s.cnhUnitAsset.reset();
    EXPECT_EQ(MyAccountForPage::getCurrentBJ(&s, withRate), 1000);
    s.hkdUnitAsset.reset();
    EXPECT_EQ(MyAccountForPage::principalText(MyAccountForPage::getCurrentBJ(&s, withRate)),
              "0.00 HKD");
}

} // namespace
