// A theme switch while the main window is open: each screen that has been shown looks as it
// does in a main window built afresh in the new theme (as after a restart), in both
// directions. Pictures of the screens inside the main window, offscreen, compared pixel by
// pixel.
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

#include "common/tool/theme_utils.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/mine/finance_apply/finance_apply_page.h"
#include "pages/mine/mine_page.h"
#include "pages/trade/history/history_table.h"
#include "pages/trade/history/order_record_history_page.h"
#include "pages/trade/history/trade_history_page.h"
#include "pages/trade/option/option_history_page.h"
#include "pages/trade/option/option_table.h"
#include "pages/trade/option/option_trade_page.h"
#include "pages/trade/trade_new/view/trade_new_page.h"
#include "pages/trade/trade_page.h"
#include "trade_page_fixture.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/pref_keys.h"
#include "widgets/button_switch_page.h"
#include "widgets/radio_list_tile_super.h"
#include "theme_support.h"

namespace {

class ThemeSwitchLookTest : public TradePageFixture
{
protected:
    // One screen of the main window: how to bring it to the front, and the part pictured.
    struct Screen
    {
        const char *name;
        std::function<QWidget *(ThemeSwitchLookTest &)> open;
    };

    void SetUp() override
    {
        TradePageFixture::SetUp();
        if (HasFatalFailure())
            return;
        startTrade();
        ThemeUtils::setUpdateDelay(1);
    }
    void TearDown() override
    {
        m_main.reset();
        testsupport::storeTheme(false);
        ThemeUtils::applyStored();
        ThemeUtils::setUpdateDelay(250);
        TradePageFixture::TearDown();
    }

    // The main window as the terminal composes it after login.
    void buildMain()
    {
        m_main.reset();
        idle();
        m_main = std::make_unique<MainPage>();
        m_main->resize(1400, 1000);
        m_main->show();
        idle();
    }
    // What the settings dialog's theme choice does, up to the rebuild of every view.
    void switchLive(bool light)
    {
        EXPECT_TRUE(testsupport::switchThemeLive(light));
        idle();
    }
    // Every reply in, every database read answered, every redraw done and the window's layout
    // settled. A reply may lead to a read and a read to a further one (the stored user, then
    // the account), each with its redraw: the rounds go on until no request is left.
    void idle()
    {
        for (int round = 0; round < 3 || HttpManager::getInstance()->inFlight() > 0; ++round) {
            ASSERT_TRUE(waitFor([] { return HttpManager::getInstance()->inFlight() == 0; }));
            ASSERT_TRUE(testsupport::databaseAnswered());
            testsupport::drainEvents();
            m_logic->flushUpdates();
            ASSERT_LT(round, 50) << "requests keep coming";
        }
        if (m_main) {
            EXPECT_TRUE(testsupport::settleLayout(m_main.get()));
        }
    }

    void showPage(int index)
    {
        SideNavigation *rail = m_main->rail();
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->itemRect(index).center());
        EXPECT_TRUE(waitFor([&] { return m_main->pageView()->currentIndex() == index; }));
        idle();
    }
    // Taps segment `index` of the trade page's switch `bar`.
    void tap(const char *bar, int index)
    {
        auto *trade = m_main->findChild<TradePage *>();
        auto *buttons
            = trade ? trade->findChild<ButtonSwitchPage *>(QString::fromLatin1(bar)) : nullptr;
        QWidget *segment = buttons ? buttons->segment(index) : nullptr;
        EXPECT_TRUE(segment) << bar;
        if (segment)
            QTest::mouseClick(segment, Qt::LeftButton, {}, segment->rect().center());
        idle();
    }
    // The trade page with the securities side (0) or the options side (1) in front.
    TradePage *tradeSide(int side)
    {
        showPage(TradeLogic::kPage);
        tap("topSwitch", side);
        return m_main->findChild<TradePage *>();
    }
    QWidget *buySellStrip()
    {
        TradePage *trade = tradeSide(0);
        tap("tabSwitch", 0);
        return trade ? trade->findChild<TradeNewPage *>() : nullptr;
    }
    QWidget *orderRecords()
    {
        tradeSide(0);
        // 持仓, 委托, 历史, 券池 for the demo user.
        tap("tabSwitch", 2);
        auto *history = m_main->findChild<TradeHistoryPage *>();
        if (!history)
            return nullptr;
        QTest::mouseClick(history->radios().at(2), Qt::LeftButton);
        idle();
        auto *records = qobject_cast<OrderRecordHistoryPage *>(history->subPage(2));
        return records ? records->table() : nullptr;
    }
    QWidget *optionTable(int page)
    {
        tradeSide(1);
        tap("optionSwitch", page);
        if (page == 0) {
            auto *current = m_main->findChild<OptionTradePage *>();
            return current ? current->table() : nullptr;
        }
        auto *ended = m_main->findChild<OptionHistoryPage *>();
        return ended ? ended->table() : nullptr;
    }
    QWidget *financeApplication()
    {
        showPage(4);
        return m_main->findChild<QWidget *>(QStringLiteral("FinanceApplyPage"));
    }

    // A sub-tab under the mine tab with the demo user's data: the capital flow (0), the
    // financing records with two applications (1), the bank cards (2).
    QWidget *mineTab(int index)
    {
        showPage(4);
        auto *mine = m_main->findChild<MinePage *>();
        QWidget *segment = mine ? mine->tabSwitch()->segment(index) : nullptr;
        EXPECT_TRUE(segment);
        if (!segment)
            return nullptr;
        QTest::mouseClick(segment, Qt::LeftButton, {}, segment->rect().center());
        idle();
        return mine->subPage(index);
    }

    static std::vector<Screen> screens()
    {
        return {
            { "buy/sell strip", [](ThemeSwitchLookTest &t) { return t.buySellStrip(); } },
            { "order records", [](ThemeSwitchLookTest &t) { return t.orderRecords(); } },
            { "current options", [](ThemeSwitchLookTest &t) { return t.optionTable(0); } },
            { "ended options", [](ThemeSwitchLookTest &t) { return t.optionTable(1); } },
            // The records come before the application: their loading turns the application panel
            // into the read-only form of the effective application, in every pass alike.
            { "capital flow", [](ThemeSwitchLookTest &t) { return t.mineTab(0); } },
            { "bank cards", [](ThemeSwitchLookTest &t) { return t.mineTab(2); } },
            { "financing records", [](ThemeSwitchLookTest &t) { return t.mineTab(1); } },
            { "financing application",
              [](ThemeSwitchLookTest &t) { return t.financeApplication(); } },
        };
    }

    // Pictures of every screen, each brought to the front in turn.
    QList<QImage> pictures()
    {
        QList<QImage> out;
        for (const Screen &screen : screens()) {
            QWidget *part = screen.open(*this);
            // One size for every window, whatever the controller chose for the first one.
            m_main->resize(1400, 1000);
            idle();
            EXPECT_TRUE(part && part->isVisible()) << screen.name;
            out << (part ? part->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage());
        }
        return out;
    }

    // Whether some pixel of `widget` is drawn in exactly `color` (the core of a glyph is).
    static bool drawsIn(QWidget *widget, QRgb color)
    {
        if (!widget)
            return false;
        const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((line[x] & 0xFFFFFF) == (color & 0xFFFFFF))
                    return true;
            }
        }
        return false;
    }
    // The financing application's open form shows its note in the one grey of both themes.
    bool financeNoteIsGrey()
    {
        // From another page: a window built anew shows its first page while the controller
        // may still name the mine tab as the current one.
        showPage(TradeLogic::kPage);
        financeApplication();
        auto *note = m_main->findChild<QLabel *>(QStringLiteral("financeNote"));
        return note && note->isVisible() && drawsIn(note, FinanceApplyPage::kNoteColor);
    }

    std::unique_ptr<MainPage> m_main;
};

TEST_F(ThemeSwitchLookTest, EveryShownScreenFollowsALiveSwitchAsAfterARestart)
{
    for (const bool toLight : { true, false }) {
        SCOPED_TRACE(toLight ? "dark to light" : "light to dark");
        testsupport::storeTheme(!toLight);
        ThemeUtils::applyStored();
        buildMain();
        const QList<QImage> before = pictures(); // every screen built in the old theme
        switchLive(toLight);
        const QList<QImage> live = pictures();

        m_main.reset();
        ThemeUtils::applyStored();
        buildMain();
        const QList<QImage> fresh = pictures();

        const std::vector<Screen> all = screens();
        for (size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(all[i].name);
            // The fresh picture is of the other theme at all...
            EXPECT_GT(testsupport::differingShare(before.value(int(i)), fresh.value(int(i))), 0.3);
            // ...and the switched screen matches it: same backgrounds, same text colours, same
            // fonts. Only anti-aliasing may differ; one label in another colour is about 1 %.
            EXPECT_LT(testsupport::differingShare(live.value(int(i)), fresh.value(int(i))), 0.002)
                << "live " << live.value(int(i)).width() << "x" << live.value(int(i)).height()
                << ", fresh " << fresh.value(int(i)).width() << "x" << fresh.value(int(i)).height();
        }
    }
}

// The open application form, as the user first sees it: its grey note is grey when the main
// window is built in either theme and after a switch to the other.
TEST_F(ThemeSwitchLookTest, FinancingNoteKeepsItsGreyBuiltAfreshAndAfterASwitch)
{
    for (const bool light : { false, true }) {
        SCOPED_TRACE(light ? "light" : "dark");
        testsupport::storeTheme(light);
        ThemeUtils::applyStored();
        buildMain();
        EXPECT_TRUE(financeNoteIsGrey()) << "built afresh";
        switchLive(!light);
        EXPECT_TRUE(financeNoteIsGrey()) << "after the switch";
    }
}

} // namespace
