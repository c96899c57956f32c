/*
 * Checks how a typed query becomes suggestions and how the title bar and index bar act on their
 * data. A small set of made-up stocks feeds both the direct test of the search and the test that
 * types into the bar, where the stocks come through the registered SplashLogic and a choice comes
 * out as two events on the event bus. The other tests compare market labels, click the close
 * button, switch the message dot on through MainLogic's state, and format figures from a bare
 * StockInfo. The registry is shared, so the test that fills it clears it at both ends.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/index_bar.h"
#include "pages/main/main_logic.h"
#include "pages/main/stock_search.h"
#include "pages/main/window_buttons.h"
#include "pages/main/window_control_button.h"
#include "pages/market/market_logic.h"
#include "pages/splash/splash_logic.h"
#include "services/bean/stock_info.h"
#include "test_support.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

std::shared_ptr<StockInfo> stock(const QString &inner, const QString &code, const QString &name,
                                 const QString &pinyin, int kind = 1, const QString &market = "103")
{
    auto s = std::make_shared<StockInfo>();
    s->innerCode = inner;
    s->code = code;
    s->name = name;
    s->pinyinKey = pinyin;
    s->listKind = kind;
    s->marketNo = market;
    return s;
}

// Keyed by inner code because the code 000001 occurs twice, once for a stock and once for an
// index; keyed by code, one of them would be lost.
StockSearch::Stocks sampleStocks()
{
    StockSearch::Stocks map;
    for (const auto &s : { stock("1", "00700", "腾讯控股", "tengxunkonggu,txkg"),
                           stock("2", "000001", "平安银行", "pinganyinhang,payh", 1, "102"),
                           stock("3", "000001", "上证指数", "shangzhengzhishu,szzs", 2, "101"),
                           stock("4", "AAPL", "Apple 00", "apple00", 1, "106"),
                           stock("5", "X1", "Odd", "oDd", 1, "999") })
        map.insert(s->innerCode, s);
    return map;
}

// Keeps the order and the repeats of the rows, both of which the search test compares.
QStringList inners(const QList<std::shared_ptr<StockInfo>> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r->innerCode;
    return out;
}

} // namespace

TEST(StockSearch, PassesInOrderWithoutRemovingDuplicatesAndNeverIndexes)
{
    const auto stocks = sampleStocks();
    struct Row
    {
        QString query;
        QStringList expected;
    };
    const Row rows[] = {
        { "", {} },
        { "00", { "1", "2", "4", "4" } }, // code pass, then name pass ("Apple 00"), then pinyin
        { "aapl", { "4" } }, // codes are found in either case
        { "APPLE", { "4", "4" } }, // name lower-cased, then pinyin "apple00"
        { "txkg", { "1" } },
        { "odd", { "5" } }, // name matches; pinyin "oDd" never matches at its upper-case letter
        { " 00", { "4" } }, // spaces are not trimmed
        { "szzs", {} }, // an index is never listed
        { "zzz", {} },
    };
    // The query "00" also occurs in the code of stock 3, which is left out as an index. An empty
    // query gives no rows, although an empty string is contained in every text.
    for (const Row &row : rows)
        EXPECT_EQ(inners(StockSearch::suggestions(row.query, stocks)), row.expected)
            << row.query.toStdString();
}

TEST(StockSearch, MarketLabels)
{
    EXPECT_EQ(StockSearch::getMarketName("101"), StockSearch::getMarketName("102"));
    EXPECT_FALSE(StockSearch::getMarketName("103").isEmpty());
    EXPECT_EQ(StockSearch::getMarketName("104"), StockSearch::getMarketName("106"));
    EXPECT_TRUE(StockSearch::getMarketName("107").isEmpty());
    EXPECT_TRUE(StockSearch::getMarketName("").isEmpty());
}

TEST(TitleBar, TypingShowsSuggestionsAndChoosingOneOpensTheStockPage)
{
    kit::Registry::instance().clear();
    testsupport::drainEvents();
    QWidget window;
    window.resize(1200, 700);
    // Declared after the window and so destroyed first, which takes it off its parent's list of
    // children before the window deletes those that remain.
    kit::Overlay overlay(&window);
    auto *splash = kit::Registry::instance().put(std::make_unique<SplashLogic>());
    splash->state().stockListMaps = sampleStocks();
    kit::Registry::instance().put(std::make_unique<MarketLogic>());
    MainLogic logic;
    auto *bar = new WindowButtons(&logic, &window);
    window.show();

    // Both handlers append to one list, so the comparison below also fixes their order: the choice
    // comes before the jump to page 2.
    QStringList seen;
    auto a = eventbus().on<EventChooseStock>(
        [&](const EventChooseStock &e) { seen << "choose:" + e.stock->innerCode; });
    auto b = eventbus().on<EventJumpPageView>(
        [&](const EventJumpPageView &e) { seen << QStringLiteral("jump:%1").arg(e.page); });

    QTest::keyClicks(bar->searchField(), "zzz");
    ASSERT_NE(bar->suggestionPanel(), nullptr);
    EXPECT_NE(bar->suggestionPanel()->findChild<QWidget *>("searchEmpty"), nullptr);

    // The card is fetched again after each change of text, since the pointer from the last query
    // may no longer hold.
    bar->searchField()->setText("txkg");
    ASSERT_NE(bar->suggestionPanel(), nullptr);
    auto *list = bar->suggestionPanel()->findChild<QListView *>("searchList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 1);
    // A single match takes a card as tall as its row, not the whole 278.
    EXPECT_EQ(bar->suggestionPanel()->height(), StockSearch::panelHeightFor(1));
    EXPECT_LT(bar->suggestionPanel()->height(), 2 * StockSearch::kRowHeight);
    EXPECT_EQ(list->viewport()->height(), StockSearch::kRowHeight);
    bar->chooseSuggestion(0);
    testsupport::drainEvents();
    EXPECT_EQ(seen, (QStringList { "choose:1", "jump:2" }));
    EXPECT_EQ(bar->searchField()->text(), "txkg") << "the typed text stays";

    bar->searchField()->clear();
    EXPECT_EQ(bar->suggestionPanel(), nullptr);
    kit::Registry::instance().clear();
    testsupport::drainEvents();
}

TEST(TitleBar, CloseButtonStoresNotRunningAndTheDotFollowsUnreadNotices)
{
    QWidget window;
    MainLogic logic;
    auto *bar = new WindowButtons(&logic, &window);
    window.show();
    // Stored as true first, so that the false read at the end can come only from the click.
    SharedPrefs::set(PrefKeys::isRunning, true);
    EXPECT_FALSE(bar->messageDotVisible());
    logic.state().showMessageDot = true;
    logic.update({ "message_btn" });
    testsupport::drainEvents();
    EXPECT_TRUE(bar->messageDotVisible());

    auto *close = bar->findChild<WindowControlButton *>("closeButton");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->currentBackground(), QColor(Qt::transparent));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(Prefs::isRunning());
    EXPECT_FALSE(window.isVisible());
}

TEST(IndexBarFigures, SignAndColourFollowTheChange)
{
    StockInfo up;
    // A tie that is exact in binary: the expected 3050.13 rounds it away from zero, where rounding
    // half to even would give 3050.12.
    up.lastPrice = 3050.125;
    up.riseNum = 12.5;
    up.risePercent = 0.375; // exact in binary: a true tie
    const auto f = IndexBar::figuresOf(up);
    EXPECT_EQ(f.price, "3050.13");
    EXPECT_EQ(f.change, "+12.50");
    EXPECT_EQ(f.rate, "+0.38%");
    EXPECT_EQ(f.color, QColor(0xFFFB5B51));

    // The change and the rate are left at their defaults, which have to be zero for the figures
    // expected below. Zero gets no plus sign.
    StockInfo flat;
    flat.lastPrice = 10;
    const auto g = IndexBar::figuresOf(flat);
    EXPECT_EQ(g.change, "0.00");
    EXPECT_EQ(g.rate, "0.00%");
    EXPECT_EQ(g.color, QColor(0xFF27BB81)) << "zero counts as not rising";
}
