/*
 * Drives the pickers of the order form one at a time: the code search, the five-level order book,
 * the quick part choice and the pair of time boxes. Each test builds its widget with callbacks
 * that write into local variables, sends it keys or clicks through QTest, and compares both the
 * texts shown and what the callbacks recorded. The search takes its stocks from a store in the
 * global registry, so that test clears the registry before filling it and again at the end. The
 * other widgets get their data through their arguments.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "kit/text_controller.h"
#include "pages/main/stock_search.h"
#include "pages/splash/splash_logic.h"
#include "pages/trade/trade_new/view/search_code_pop_view.h"
#include "pages/trade/trade_new/view/trade_quick_num_page.h"
#include "pages/trade/trade_new/view/trade_shares_view.h"
#include "pages/trade/trade_new/view/trade_time_select.h"
#include "services/bean/stock_info.h"
#include "order_test_support.h"
#include "test_support.h"
#include "widgets/radio_list_tile_super.h"

namespace {

std::shared_ptr<StockInfo> stock(const QString &inner, const QString &code, const QString &name,
                                 const QString &pinyin, int kind, const QString &market)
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

// Listed stocks, an index and a sector that all share "00".
StockMap referenceStocks()
{
    // All five entries contain "00" somewhere, so one short input shows which fields and kinds the
    // search covers. Entry 5 has it in the name and the pinyin key but not in the code; entries 3
    // and 4 differ in listKind and must stay out.
    StockMap map;
    for (const auto &s : { stock("1", "00700", "腾讯控股", "tengxunkonggu,txkg", 1, "103"),
                           stock("2", "600000", "浦发银行", "pufayinhang,pfyh", 1, "101"),
                           stock("3", "000001", "上证指数00", "szzs", 2, "101"),
                           stock("4", "BK0001", "板块00", "bk", 3, "102"),
                           stock("5", "XYZ", "Fund 00", "fund00", 1, "999") })
        map.insert(s->innerCode, s);
    return map;
}

QStringList inners(const QList<std::shared_ptr<StockInfo>> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out << r->innerCode;
    return out;
}

// The part is looked up by object name without a null check, so renaming a label in the widget
// crashes these tests and does not merely fail them.
QString shown(QWidget *row, const char *part) { return row->findChild<QLabel *>(part)->text(); }

QColor colorOf(QWidget *row, const char *part)
{
    return row->findChild<QLabel *>(part)->palette().color(QPalette::WindowText);
}

} // namespace

TEST(SearchCodePopView, TypingSearchesTheReferenceStoreAndChoosingReports)
{
    auto &registry = kit::Registry::instance();
    // Objects left by an earlier test would otherwise be found in place of the store put in next.
    registry.clear();
    auto *splash = ordertest::putReferenceStore();
    splash->state().stockListMaps = referenceStocks();
    QWidget window;
    window.resize(900, 600);
    kit::Overlay overlay(&window);

    kit::TextController codeVC;
    QList<QStringList> searches;
    std::shared_ptr<StockInfo> chosen;
    int changes = 0;
    SearchCodePopView::Args args;
    args.stockCodeVC = &codeVC;
    args.code = "00700";
    args.isSelectStock = true;
    args.searchBlock
        = [&](const QList<std::shared_ptr<StockInfo>> &rows) { searches << inners(rows); };
    args.selectBlock = [&](const std::shared_ptr<StockInfo> &s) { chosen = s; };
    args.changeBlock = [&] { ++changes; };
    auto *view = new SearchCodePopView(args, &window);
    window.show();
    ASSERT_NE(view->codeLabel(), nullptr);
    EXPECT_EQ(view->codeLabel()->text(), "00700");

    view->field()->setFocus();
    // Two keys are two edits, which is why both `changes` and `searches` stand at 2 afterwards.
    QTest::keyClicks(view->field(), "00");
    EXPECT_EQ(view->codeLabel(), nullptr) << "the code goes as soon as the user types";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(codeVC.text(), "00");
    // Codes first, then names; a stock found twice is listed twice; no index, no sector.
    ASSERT_EQ(searches.size(), 2);
    // Entries 1 and 2 match by code. Entry 5 matches by name and again by pinyin key, hence its
    // two places.
    EXPECT_EQ(searches.last(), (QStringList { "1", "2", "5", "5" }));
    ASSERT_NE(view->suggestionPanel(), nullptr);
    auto *list = view->suggestionPanel()->findChild<QListView *>("searchList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), 4);
    // As tall as its four rows, not the card's 278 at most.
    EXPECT_EQ(view->suggestionPanel()->height(), StockSearch::panelHeightFor(4));
    EXPECT_EQ(list->viewport()->height(), 4 * StockSearch::kRowHeight);

    // The field now holds "00zz", which matches nothing. That is still reported, as an empty list,
    // unlike the cleared field below.
    QTest::keyClicks(view->field(), "zz");
    ASSERT_NE(view->suggestionPanel(), nullptr);
    EXPECT_NE(view->suggestionPanel()->findChild<QLabel *>("searchEmpty"), nullptr);
    EXPECT_EQ(searches.last(), QStringList());

    // Clearing the field: no search is reported, the form keeps its last list.
    const qsizetype reported = searches.size();
    QTest::keyClick(view->field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view->field(), Qt::Key_Backspace);
    EXPECT_EQ(searches.size(), reported);
    EXPECT_EQ(view->suggestionPanel(), nullptr);

    QTest::keyClicks(view->field(), "TXKG"); // upper case finds the same
    EXPECT_EQ(searches.last(), QStringList { "1" });
    view->chooseSuggestion(0);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->innerCode, "1");
    EXPECT_EQ(view->suggestionPanel(), nullptr);
    registry.clear();
    testsupport::drainEvents();
}

TEST(TradeSharesView, BookRowsShowLevelsBottomUpWithColoursAndTapPrices)
{
    auto info = std::make_shared<StockInfo>();
    info->limitUpPrice = 11.0;
    info->limitDownPrice = 0;
    QStringList tapped;
    TradeSharesView::Args args;
    // Index 0 is level 1. The lists may be shorter than five, and a missing entry is shown like a
    // 0 price.
    args.askPrices = { 10.2, 10.3, 0, 10.5 }; // level 3 is 0, level 5 missing
    args.askQtys = { 123456, 100000, 500, 200000000 };
    args.bidPrices = { 10.0, 9.9, 9.8, 9.7, 9.6 };
    args.bidQtys = { 1, 2, 3, 4, 0 };
    args.preClosingPrice = 10.0;
    args.digitInt = 3;
    args.stockInfo = info;
    args.priceBlock = [&](const QString &p) { tapped << p; };
    TradeSharesView view(args);
    view.resize(260, 320);
    view.show();

    // Asks bottom-up: level 1 just above the divider, level 5 on top; bids top-down.
    EXPECT_LT(view.levelRow(true, 5)->y(), view.levelRow(true, 1)->y());
    EXPECT_LT(view.levelRow(true, 1)->y(), view.levelRow(false, 1)->y());
    EXPECT_LT(view.levelRow(false, 1)->y(), view.levelRow(false, 5)->y());
    EXPECT_EQ(shown(view.levelRow(true, 1), "label"), "卖1");
    EXPECT_EQ(shown(view.levelRow(false, 5), "label"), "买5");

    EXPECT_EQ(shown(view.levelRow(true, 1), "price"), "10.200");
    // 123456 / 10000 = 12.3456, shown as 12.35万, while exactly 100000 is still written out.
    // 200000000 reaches the next unit and becomes 2.00亿.
    EXPECT_EQ(shown(view.levelRow(true, 1), "quantity"), "12.35万");
    EXPECT_EQ(shown(view.levelRow(true, 2), "quantity"), "100,000");
    EXPECT_EQ(shown(view.levelRow(true, 3), "price"), "--") << "a 0 price";
    // Price and quantity are judged separately: level 3 keeps its 500 without a price, and bid
    // level 5 has a price but shows "--" for its quantity of 0.
    EXPECT_EQ(shown(view.levelRow(true, 3), "quantity"), "500");
    EXPECT_EQ(shown(view.levelRow(true, 4), "quantity"), "2.00亿");
    EXPECT_EQ(shown(view.levelRow(true, 5), "price"), "--") << "a missing level";
    EXPECT_EQ(shown(view.levelRow(false, 5), "quantity"), "--");

    // Colours compare with the previous close of 10.0: 10.2 is above it, 9.9 below. A price equal
    // to it gets the same colour as a row without a price.
    EXPECT_EQ(colorOf(view.levelRow(true, 1), "price"), QColor(0xFFFB5B51));
    EXPECT_EQ(colorOf(view.levelRow(false, 2), "price"), QColor(0xFF27BB81));
    const QColor plain = colorOf(view.levelRow(true, 5), "price");
    EXPECT_EQ(colorOf(view.levelRow(false, 1), "price"), plain) << "at the previous close";

    EXPECT_EQ(view.limitUp()->text(), "11.000");
    EXPECT_EQ(view.limitDown()->text(), "--");

    QTest::mouseClick(view.levelRow(true, 1), Qt::LeftButton);
    QTest::mouseClick(view.levelRow(true, 3), Qt::LeftButton);
    QTest::mouseClick(view.levelRow(false, 4), Qt::LeftButton);
    // The tap on ask level 3 reports nothing because it has no price. The others hand over the
    // text as shown, with three decimals.
    EXPECT_EQ(tapped, (QStringList { "10.200", "9.700" }));
}

TEST(TradeSharesView, WithoutInstrumentEveryLevelIsEmptyAndTapsDoNothing)
{
    int taps = 0;
    // No instrument, prices or quantities are set, only the callback, so all ten rows have to cope
    // with empty lists and a null stockInfo.
    TradeSharesView::Args args;
    args.priceBlock = [&](const QString &) { ++taps; };
    TradeSharesView view(args);
    view.show();
    for (bool sell : { true, false })
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(shown(view.levelRow(sell, level), "price"), "--");
            EXPECT_EQ(shown(view.levelRow(sell, level), "quantity"), "--");
            QTest::mouseClick(view.levelRow(sell, level), Qt::LeftButton);
        }
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(view.limitUp()->text(), "--");
}

TEST(TradeQuickNumPage, OnlyANewChoiceReports)
{
    QList<int> parts;
    // The 1 preselects the second choice. Neither that nor a click on it again is reported, so
    // only 3 and 0 are recorded.
    TradeQuickNumPage page(1, [&](int v) { parts << v; });
    page.resize(300, 30);
    page.show();
    const auto choices = page.choices();
    ASSERT_EQ(choices.size(), 4);
    EXPECT_TRUE(choices[1]->isChecked());
    QTest::mouseClick(choices[1], Qt::LeftButton); // the selected one
    QTest::mouseClick(choices[3], Qt::LeftButton);
    QTest::mouseClick(choices[0], Qt::LeftButton);
    EXPECT_EQ(parts, (QList<int> { 3, 0 }));
    EXPECT_EQ(choices[0]->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

TEST(TradeTimeSelect, BoxesShowTheirTimesAndReportWhichWasTapped)
{
    QList<int> taps;
    TradeTimeSelect select("起止时间", "09:31", "14:55", [&](int which) { taps << which; });
    select.resize(320, 32);
    select.show();
    EXPECT_EQ(select.startText(), "09:31");
    EXPECT_EQ(select.endText(), "14:55");
    QTest::mouseClick(select.endBox(), Qt::LeftButton);
    QTest::mouseClick(select.startBox(), Qt::LeftButton);
    // The callback gets 1 for the end box and 0 for the start box; the end is tapped first so that
    // a mere counter would not pass.
    EXPECT_EQ(taps, (QList<int> { 1, 0 }));
}
