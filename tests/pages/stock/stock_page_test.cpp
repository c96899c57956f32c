// The stock page's widgets offscreen: the empty page, the panel toggles, the figures of an
// instrument and the tick list.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "kit/overlay.h"
#include "pages/trade/quick_new_trade_page.h"
#include "utils/common/app_tool.h"
#include "widgets/qx_click_image_and_title_btn.h"
#include "widgets/qx_icon_button.h"

#include "kit/registry.h"
#include "common/color/qx_color_config.h"
#include "pages/market/market_table_model.h"
#include "pages/market/quote_row.h"
#include "pages/stock/qx_stock_detail_view.h"
#include "services/protobuf/hq_msg.pb.h"
#include "pages/stock/qx_stock_handicap_view.h"
#include "pages/stock/stock_page.h"
#include "test_support.h"
#include "utils/translation/messages.h"
#include "widgets/button_switch_page.h"

namespace {

// The page is built alone, without a login or a peer. Tests write into the logic's state directly
// and call redraw() to see it in the widgets, which they find by object name.
class StockPageView : public testing::Test
{
protected:
    void SetUp() override
    {
        // The locale is set before the page is built because the expected texts, and some of the
        // object names looked up, are Chinese.
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        // Cleared before the page is built as well as after, so no state left in the registry by
        // another test reaches this one.
        kit::Registry::instance().clear();
        m_page = std::make_unique<StockPage>();
        m_page->resize(1400, 800);
        m_page->show();
        testsupport::drainEvents();
    }
    void TearDown() override
    {
        // The page goes first, while the objects in the registry that it may still use are alive.
        m_page.reset();
        kit::Registry::instance().clear();
        testsupport::drainEvents();
    }
    QString text(const char *name) const
    {
        auto *l = m_page->findChild<QLabel *>(QString::fromUtf8(name));
        // A label that is not found yields a text no expectation matches, so a renamed widget
        // fails with a readable message instead of a null access.
        return l ? l->text() : QStringLiteral("<missing>");
    }
    void redraw()
    {
        // Writing to the state does not tell the page anything. update() asks for a redraw and
        // flushUpdates() carries it out now, so the labels can be read on the next line.
        m_page->logic()->update();
        m_page->logic()->flushUpdates();
    }

    std::unique_ptr<StockPage> m_page;
};

TEST_F(StockPageView, WithoutAnInstrumentEverythingReadsDashes)
{
    for (const char *name : { "headerCode", "headerName", "headerPrice", "headerChange", "headName",
                              "headCode", "headPrice" })
        EXPECT_EQ(text(name), QStringLiteral("--")) << name;
    EXPECT_EQ(text("headerPercent"), QStringLiteral("--%"));
    EXPECT_EQ(text("headPercent"), QStringLiteral("--%"));
    EXPECT_EQ(text("sessionText"), QStringLiteral("当前场次：不在交易时间段"));
    // The figures of the side panel are found by their Chinese caption as object name, unlike the
    // header labels above.
    EXPECT_EQ(text("最高"), QStringLiteral("--"));
    EXPECT_EQ(text("成交量"), QStringLiteral("--"));
    EXPECT_TRUE(m_page->detailView()->emptyLabel()->isVisible());
    EXPECT_EQ(m_page->detailView()->emptyLabel()->text(), QStringLiteral("暂无明细记录"));
    EXPECT_FALSE(m_page->kLineChart());
    EXPECT_FALSE(m_page->minuteChart());
    EXPECT_EQ(m_page->tabs()->segmentCount(), 7);
}

// A page built while the terminal speaks English shows the header toggles' tips in English from
// the start, and each switch of the language turns them.
TEST(StockHeaderToggles, TipsSpeakTheCurrentLanguageFromTheFirstDrawing)
{
    struct Tip
    {
        const char *button;
        const char *chinese;
        const char *english;
    };
    const Tip tips[] = {
        { "leftToggle", "收起左侧", "Fold Left" },
        { "rightToggle", "收起右侧", "Fold Right" },
        { "fullScreenButton", "全屏", "Full screen" },
        { "optionalButton", "自选", "Watch\nList" },
    };
    // English is set before the page exists, so the first round below sees the tips as built and
    // not as changed by a switch.
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    kit::Registry::instance().clear();
    {
        // The page lives in an inner block so that it is destroyed before the registry is cleared.
        StockPage page;
        page.show();
        testsupport::drainEvents();
        // The first round matches the language already set and skips the switch; the second turns
        // to Chinese and the third back to English, so both directions are covered.
        for (const bool english : { true, false, true }) {
            if (english != Messages::instance()->isEnglish()) {
                Messages::instance()->switchLanguage(english);
                testsupport::drainEvents();
                // A language switch reaches the tips through a redraw, which is carried out here
                // before they are read.
                page.logic()->flushUpdates();
            }
            for (const Tip &tip : tips) {
                auto *button = page.findChild<QxIconButton *>(QString::fromLatin1(tip.button));
                ASSERT_NE(button, nullptr) << tip.button;
                EXPECT_EQ(button->toolTip(), QString::fromUtf8(english ? tip.english : tip.chinese))
                    << tip.button << (english ? " in English" : " in Chinese");
            }
        }
    }
    kit::Registry::instance().clear();
    // The language belongs to a shared instance that outlives this test, so Chinese is put back
    // for the tests after it.
    Messages::instance()->switchLanguage(false);
    testsupport::drainEvents();
}

TEST_F(StockPageView, FullScreenThenLeftToggle)
{
    StockLogic *logic = m_page->logic();
    EXPECT_TRUE(m_page->optionalListSlot()->isVisible());
    EXPECT_TRUE(m_page->rightPanel()->isVisible());
    // Full screen hides the panels on both sides at once and turns its own title into the one for
    // leaving it.
    logic->fullScreenBtnClick();
    logic->flushUpdates();
    EXPECT_FALSE(m_page->optionalListSlot()->isVisible());
    EXPECT_FALSE(m_page->rightPanel()->isVisible());
    EXPECT_EQ(logic->state().fullScreenBtn.title, QStringLiteral("收起全屏"));
    // The left toggle brings back its own side alone and does not end full screen: the next press
    // of the full-screen button still leaves it and brings the right panel back, instead of hiding
    // both.
    logic->showOptionalListBtnClick();
    logic->flushUpdates();
    EXPECT_TRUE(m_page->optionalListSlot()->isVisible());
    EXPECT_FALSE(m_page->rightPanel()->isVisible());
    logic->fullScreenBtnClick();
    logic->flushUpdates();
    EXPECT_TRUE(m_page->optionalListSlot()->isVisible());
    EXPECT_TRUE(m_page->rightPanel()->isVisible());
    EXPECT_EQ(logic->state().showStockDetailBtn.title, QStringLiteral("收起右侧"));
    EXPECT_EQ(m_page->optionalListSlot()->width(), 280); // a fifth of the window
}

TEST_F(StockPageView, InstrumentFiguresAndTicks)
{
    auto s = std::make_shared<StockInfo>();
    s->code = QStringLiteral("600001");
    s->name = QStringLiteral("Demo");
    s->innerCode = QStringLiteral("600001.SH");
    s->type = 3;
    s->lastPrice = 10.5;
    s->riseNum = 0.12;
    // Four decimals show the two roundings apart: the header cuts it to 1.23%, the side panel
    // shows 1.2345% as it is.
    s->risePercent = 1.2345;
    s->preClosingPrice = 10.38;
    // A high of zero stands for no figure yet and must read "--", not 0.00.
    s->highPrice = 0;
    s->totalQty = 1234.0;
    StockState &st = m_page->logic()->state();
    st.stockInfo = s;
    st.currentSession = QStringLiteral("09:30-11:30");
    redraw();
    EXPECT_EQ(text("headerPercent"), QStringLiteral("1.23%"));
    EXPECT_EQ(text("headPercent"), QStringLiteral("1.2345%"));
    EXPECT_EQ(text("headerPrice"), QStringLiteral("10.50"));
    EXPECT_EQ(text("最高"), QStringLiteral("--"));
    EXPECT_EQ(text("sessionText"), QStringLiteral("当前场次：09:30-11:30"));
    // The colour follows the sign of the change, here +0.12, and differs from the one expected
    // below for a trade under the previous close.
    EXPECT_EQ(m_page->getColor(), QColor(0xFFFB5B51));

    // New trades go to the front of the list, so row 0 of the model is the newest.
    st.detailList.prepend({ QStringLiteral("2026-12-14 10:00:01"), 300, 10.5 });
    redraw();
    StockTickListView *list = m_page->detailView()->listView();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->model()->rowCount(), 1);
    st.detailList.prepend({ QStringLiteral("2026-12-14 10:00:02"), 100, 10.2 });
    redraw();
    ASSERT_EQ(list->model()->rowCount(), 2);
    const QModelIndex top = list->model()->index(0, 0);
    // The stored stamp holds date and time; the row shows the time part alone.
    EXPECT_EQ(top.data(StockTickModel::TimeRole).toString(), QStringLiteral("10:00:02"));
    EXPECT_EQ(top.data(StockTickModel::PriceRole).toString(), QStringLiteral("10.20"));
    // The colour compares the trade with the previous close, not with the trade before it: 10.20
    // is below 10.38, so it is a fall.
    EXPECT_EQ(top.data(StockTickModel::PriceColorRole).value<QColor>(), QColor(0xFF27BB81));
}

// The page inside a window with an overlay, for the order and watch-list buttons.
class StockPageButtons : public testing::Test
{
protected:
    void SetUp() override
    {
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        kit::Registry::instance().clear();
        m_window.resize(1400, 800);
        m_overlay = std::make_unique<kit::Overlay>(&m_window);
        // Toasts are collected in order as they appear, so a test can check both how many came and
        // what the first one said.
        QObject::connect(m_overlay.get(), &kit::Overlay::toastShown,
                         [this](const QString &t) { m_toasts << t; });
        m_page = new StockPage(&m_window);
        m_page->resize(1400, 800);
        m_window.show();
        testsupport::drainEvents();
    }
    void TearDown() override
    {
        // The source is static and outlives the fixture, so the one set by a test is taken back
        // before anything is torn down.
        AppTool::setAccountStateSource({});
        // The page is a child of m_window, but is deleted by hand so that it goes before the
        // overlay and the registry. A deleted child leaves its parent, so the window does not
        // delete it again.
        delete m_page;
        m_overlay.reset();
        kit::Registry::instance().clear();
        testsupport::drainEvents();
    }
    void accountState(qint64 state)
    {
        // Answers at once in place of a request. The state is captured by value because the source
        // is called later, on a click, when this function has returned.
        AppTool::setAccountStateSource(
            [state](std::function<void(std::optional<qint64>)> answer) { answer(state); });
    }
    void click(const char *name)
    {
        auto *w = m_page->findChild<QWidget *>(QString::fromUtf8(name));
        // A fatal assertion here leaves click() but not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(w) << name;
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        testsupport::drainEvents();
    }

    QWidget m_window;
    std::unique_ptr<kit::Overlay> m_overlay;
    StockPage *m_page = nullptr;
    QStringList m_toasts;
};

TEST_F(StockPageButtons, FrozenAccountOnlyToasts)
{
    accountState(2);
    click("orderButton");
    click("optionalButton");
    // Waits for both toasts, one for each button, before the dialog count is read; otherwise a
    // dialog opened late by the second click could be missed.
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_toasts.size() == 2; }));
    EXPECT_EQ(m_toasts.first(), QStringLiteral("当前状态不能操作此功能！"));
    EXPECT_EQ(m_overlay->dialogCount(), 0);
}

TEST_F(StockPageButtons, OrderOpensQuickOrderWithTheShownInstrumentOrNone)
{
    accountState(1);
    click("orderButton");
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_overlay->dialogCount() == 1; }));
    auto *dialog = qobject_cast<QuickNewTradePage *>(m_overlay->topDialog());
    ASSERT_TRUE(dialog);
    // Without a shown instrument the order dialog still opens, but with none filled in.
    EXPECT_FALSE(dialog->stock());
    // The first dialog must be gone before the second click, or the count of 1 below would be met
    // by the old one.
    m_overlay->closeAll();
    testsupport::drainEvents();

    auto s = std::make_shared<StockInfo>();
    s->code = QStringLiteral("00700");
    s->name = QStringLiteral("Demo");
    // No redraw is needed, because the button takes the instrument from the state when it is
    // clicked.
    m_page->logic()->state().stockInfo = s;
    click("orderButton");
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_overlay->dialogCount() == 1; }));
    dialog = qobject_cast<QuickNewTradePage *>(m_overlay->topDialog());
    ASSERT_TRUE(dialog);
    // Compares the pointers: the dialog must hold the very object shown on the page, not one with
    // equal fields.
    EXPECT_EQ(dialog->stock(), s);
    EXPECT_TRUE(m_toasts.isEmpty());
}

} // namespace

// The tick rows are painted by their own viewport: a trade at the front widens the scroll range
// by one row, and only the rows on screen are read.
TEST(StockTickList, NewTradesWidenTheRangeAndOnlyVisibleRowsShow)
{
    // The view is given a pointer to this list, so the list is declared first and outlives it.
    QList<StockDetailInfo> ticks;
    for (int i = 0; i < 10; ++i)
        ticks.append(
            { QStringLiteral("2026-12-14 10:00:%1").arg(i, 2, 10, QLatin1Char('0')), 100, 10 });
    QxStockDetailView view(320);
    view.resize(320, 30 + 4 * StockTickListView::kRowHeight);
    view.build(&ticks, 2, 10);
    view.show();
    // The scroll range depends on the real size of the viewport, which is settled once the window
    // is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    StockTickListView *list = view.listView();
    ASSERT_TRUE(list->isVisible());
    const int height = list->viewport()->height();
    // The range is the height of the rows less what is in view: with a viewport of exactly four
    // rows, ten rows would leave six to scroll.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 10 * StockTickListView::kRowHeight - height);
    EXPECT_EQ(list->visibleRows().first, 0);
    // The second value is one past the last visible row, as the check at the bottom shows: 11 for
    // the last index 10. A view about four rows high may show part of a fifth.
    EXPECT_LE(list->visibleRows().second, 5);

    ticks.prepend({ QStringLiteral("2026-12-14 10:00:59"), 200, 10.1 });
    // The list was changed behind the view's back, so build() is called again to let the model and
    // the scroll range take in the eleventh row.
    view.build(&ticks, 2, 10);
    EXPECT_EQ(list->model()->rowCount(), 11);
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 11 * StockTickListView::kRowHeight - height);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    EXPECT_EQ(list->visibleRows().second, 11);
    EXPECT_EQ(list->model()->index(0, 0).data(StockTickModel::TimeRole).toString(), "10:00:59");
}

// The figures panel has a fixed width: in either language no caption and no figure of a
// heavily traded instrument may be cut.
TEST(StockHandicap, EveryCaptionAndFigureFitsInBothLanguages)
{
    auto s = std::make_shared<StockInfo>();
    s->type = 1;
    s->lastPrice = 387.78;
    s->riseNum = -43.216;
    s->risePercent = -10.03;
    s->preClosingPrice = 430.996;
    s->openingPrice = 429.998;
    s->highPrice = 431.125;
    s->lowPrice = 386.875;
    s->averagePrice = 408.888;
    s->turnoverRatio = 12.34;
    // Eleven digits, to test the width of a large turnover; the other figures are likewise chosen
    // long, such as -100 for the entrust rate.
    s->totalTurnover = 98765432109.0;
    s->volRatio = 12.34;
    s->entrustRate = -100;
    s->amplitude = 10.55;
    s->totalQty = 98765432.0;
    s->circulationAmount = qint64(9876543210);
    for (const char *locale : { "zh_CN", "en_US" }) {
        Messages::instance()->setLocale(QString::fromLatin1(locale));
        // A new view for each language, built after the locale is set, so its captions are laid
        // out in that language from the start.
        QxStockHandicapView view(320);
        view.build(s, 3);
        view.show();
        testsupport::drainEvents();
        const QList<QLabel *> labels = view.findChildren<QLabel *>();
        // The count is checked first, since the loop below would pass without testing anything if
        // no label were found.
        ASSERT_EQ(labels.size(), 30);
        // A label narrower than its size hint has less room than its text asks for, and the text
        // would be cut.
        for (const QLabel *label : labels)
            EXPECT_GE(label->width(), label->sizeHint().width())
                << locale << ": " << label->text().toStdString();
    }
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
}

// An instrument whose quote has not come yet reads "--", not 0; a quote without limit prices
// keeps the limits known; the ticks at the previous close are neutral as shown.
TEST(StockHandicap, UnloadedFiguresReadDashesAndLimitsSurviveAQuoteWithoutThem)
{
    auto s = std::make_shared<StockInfo>();
    s->type = 3;
    QxStockHandicapView view(320);
    view.build(s, 2);
    for (const char *caption : { "最新", "昨收", "涨跌", "涨跌幅", "开盘", "最高", "最低" })
        EXPECT_EQ(view.valueOf(QString::fromUtf8(caption))->text(), QStringLiteral("--"))
            << caption;

    // Limits known from an earlier source; the first quote below leaves its limit fields unset and
    // must not wipe them.
    s->limitUpPrice = 11.44;
    s->limitDownPrice = 9.36;
    YsHqInfo quote;
    quote.set_contractno1("600000_XSHG");
    quote.set_qlastprice(10.52);
    // The figures agree with each other: 10.52 less 10.4 is 0.12, and 0.12 of 10.4 is about 1.15%.
    quote.set_qpreclosingprice(10.4);
    quote.set_qchangevalue(0.12);
    quote.set_qchangerate(1.15);
    QuoteRow::apply(*s, quote);
    EXPECT_DOUBLE_EQ(s->limitUpPrice, 11.44);
    EXPECT_DOUBLE_EQ(s->limitDownPrice, 9.36);
    // A limit sent as zero is handled like one that was not sent, so 11.44 stays; the next quote,
    // with real limits, replaces both.
    quote.set_qlimitupprice(0);
    QuoteRow::apply(*s, quote);
    EXPECT_DOUBLE_EQ(s->limitUpPrice, 11.44) << "a zero limit is no limit";
    quote.set_qlimitupprice(11.45);
    quote.set_qlimitdownprice(9.37);
    QuoteRow::apply(*s, quote);
    EXPECT_DOUBLE_EQ(s->limitUpPrice, 11.45);
    EXPECT_DOUBLE_EQ(s->limitDownPrice, 9.37);
    // The view does not follow the instrument by itself; it is built again to show what the quotes
    // wrote.
    view.build(s, 2);
    EXPECT_EQ(view.valueOf(QStringLiteral("最新"))->text(), QStringLiteral("10.52"));
    EXPECT_EQ(view.valueOf(QStringLiteral("涨跌"))->text(), QStringLiteral("0.12"));
    EXPECT_EQ(view.valueOf(QStringLiteral("昨收"))->text(), QStringLiteral("10.40"));

    // The market table: unloaded prices and limits read "--", a quote's known limits stay.
    StockInfo empty;
    empty.type = 3;
    empty.innerCode = QStringLiteral("600000_XSHG");
    for (int column : { 11, 12, 13, 14, 15, 16 })
        EXPECT_EQ(MarketTableModel::cellText(empty, 0, column, nullptr), QStringLiteral("--"))
            << column;
    EXPECT_EQ(MarketTableModel::cellText(*s, 0, 15, nullptr), QStringLiteral("11.45"));

    // A trade at a price written as the previous close is neutral, whatever its last bits.
    StockTickModel ticks;
    // In binary this sum comes out just under 10.4, near 10.399999999999999. Compared bit for bit
    // it would be coloured as a fall, but at two decimals both prices read 10.40, so the tick must
    // be neutral.
    const QList<StockDetailInfo> list { StockDetailInfo { .price = 10.2 + 0.2 } };
    ticks.setTicks(&list, 2, 10.4);
    EXPECT_EQ(ticks.index(0, 0).data(StockTickModel::PriceColorRole).value<QColor>(),
              QxColorConfig().color39);
}
