// How the main window's title bar, rail and index bar look and feel: the suggestion card and
// its keys, the drag area, the search field's focus, a theme switch, the rail's cells and the
// index bar's steady items. Widgets under the offscreen platform, asserted on their geometry
// and on grabbed pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/index_bar.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/main/window_buttons.h"
#include "pages/main/window_drag_area.h"
#include "pages/market/market_logic.h"
#include "pages/splash/splash_logic.h"
#include "services/bean/stock_info.h"
#include "test_support.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/file/storage_paths.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "theme_support.h"

using testsupport::drainEvents;
using testsupport::waitUntil;

namespace {

// The update delay is set before the switch it is meant for. A failed switch is recorded by EXPECT
// and the caller carries on, so TearDown can use this as well.
void switchTheme(bool light)
{
    ThemeUtils::setUpdateDelay(1);
    EXPECT_TRUE(testsupport::switchThemeLive(light));
}

// Builds stock i: 3 gives inner code S3, code 01003, name "Stock 3" and pinyin key stock3. The
// query "stock" thus matches by name and by pinyin key but not by code, and "stock 1", with its
// space, by name alone.
std::shared_ptr<StockInfo> listed(int i)
{
    auto s = std::make_shared<StockInfo>();
    s->innerCode = QStringLiteral("S%1").arg(i);
    s->code = QStringLiteral("0%1").arg(1000 + i);
    s->name = QStringLiteral("Stock %1").arg(i);
    s->pinyinKey = QStringLiteral("stock%1").arg(i);
    s->listKind = 1;
    s->marketNo = QStringLiteral("103");
    return s;
}

// SetUp registers the controllers and their twelve stocks before a test builds its bar; what the
// bar chooses ends up in m_chosen as inner codes.
class TitleBarLookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StoragePaths::setAppDataDir(m_dir.path());
        kit::Registry::instance().clear();
        drainEvents();
        auto *splash = kit::Registry::instance().put(std::make_unique<SplashLogic>());
        for (int i = 0; i < 12; ++i) {
            const auto s = listed(i);
            // Insertion order matters: the test that picks row 3 expects S3, while an order sorted
            // by key would run S0, S1, S10, S11 and put S11 there.
            splash->state().stockListMaps.insert(s->innerCode, s);
        }
        kit::Registry::instance().put(std::make_unique<MarketLogic>());
        m_choose = eventbus().on<EventChooseStock>(
            [this](const EventChooseStock &e) { m_chosen << e.stock->innerCode; });
    }
    void TearDown() override
    {
        switchTheme(false);
        kit::Registry::instance().clear();
        drainEvents();
        // The connection is closed while m_dir still exists. The directory is deleted later, with
        // the fixture, and an open database file could block that on some platforms.
        DBManager::closeConnection();
        StoragePaths::setAppDataDir(QString());
    }
    // A window with the overlay and the title bar alone.
    WindowButtons *openBar(QWidget &window)
    {
        window.resize(1200, 700);
        m_overlay = new kit::Overlay(&window); // owned by the window
        // The window owns the bar as its parent, so the returned pointer, like m_overlay, dangles
        // once the test's window goes out of scope.
        auto *bar = new WindowButtons(&m_logic, &window);
        bar->setGeometry(0, 0, 1200, WindowButtons::kHeight);
        window.show();
        drainEvents();
        return bar;
    }
    // Renders the whole window and reads one pixel, with the point given in the coordinates of the
    // widget from. The point may lie outside that widget, which is how the shadow below the card
    // is read, but it has to lie inside the window.
    static QColor pixel(QWidget &window, QWidget *from, QPoint at)
    {
        return window.grab().toImage().pixelColor(from->mapTo(&window, at));
    }

    QTemporaryDir m_dir;
    MainLogic m_logic;
    kit::Overlay *m_overlay = nullptr;
    QStringList m_chosen;
    // Declared after m_chosen, and so destroyed before the list its handler appends to.
    kit::Subscription m_choose;
};

TEST_F(TitleBarLookTest, SuggestionCardHoldsWholeRowsWithAnEdgeAndAMarkedRowInBothThemes)
{
    for (const bool light : { true, false }) {
        SCOPED_TRACE(light ? "light" : "dark");
        switchTheme(light);
        const QxColorConfig colors;
        QWidget window;
        WindowButtons *bar = openBar(window);
        bar->searchField()->setText(QStringLiteral("stock"));
        QWidget *card = bar->suggestionPanel();
        ASSERT_NE(card, nullptr);
        auto *list = card->findChild<QListView *>("searchList");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->model()->rowCount(), 24); // by name, then by pinyin key
        // Nine rows of 30 make 270; the other 8 pixels of the height lie outside the viewport. All
        // 24 rows would need 720.
        EXPECT_EQ(card->height(), 278);
        EXPECT_EQ(list->viewport()->height(), 9 * 30) << "whole rows only";
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(list->verticalScrollBar()->isVisible())
            << "the rows past the ninth are reachable";

        // Edge, shadow, and a marked row that differs from the card.
        EXPECT_EQ(pixel(window, card, QPoint(0, card->height() / 2)), colors.color45);
        // The reference point is near the window's bottom left corner, far below the card, so it
        // shows the bare background.
        const QColor around = pixel(window, &window, QPoint(5, 650));
        EXPECT_LT(pixel(window, card, QPoint(card->width() / 2, card->height() + 2)).lightness(),
                  around.lightness())
            << "a shadow under the card";
        // visualRect gives viewport coordinates, which are mapped to the card because pixel() is
        // called with the card. The point is 3 pixels in from the row's left edge and 15 down,
        // half of its 30-pixel height, so it samples the row's fill and not its text.
        const auto rowPoint = [&](int row) {
            return list->viewport()->mapTo(
                card, list->visualRect(list->model()->index(row, 0)).topLeft() + QPoint(3, 15));
        };
        EXPECT_EQ(bar->markedRow(), -1);
        EXPECT_EQ(pixel(window, card, rowPoint(1)), colors.color07);
        QTest::keyClick(bar->searchField(), Qt::Key_Down);
        QTest::keyClick(bar->searchField(), Qt::Key_Down);
        EXPECT_EQ(bar->markedRow(), 1);
        EXPECT_EQ(pixel(window, card, rowPoint(1)), colors.color17);
        // Without this, two equal theme colours would let the checks around it pass with no
        // visible mark.
        EXPECT_NE(colors.color17, colors.color07);
        EXPECT_EQ(pixel(window, card, rowPoint(0)), colors.color07);
        EXPECT_EQ(bar->searchField()->text(), "stock") << "the keys do not type";
    }
}

TEST_F(TitleBarLookTest, ArrowKeysMouseEnterAndEscapeDriveTheSuggestions)
{
    QWidget window;
    WindowButtons *bar = openBar(window);
    QLineEdit *field = bar->searchField();
    field->setText(QStringLiteral("stock"));
    auto *list = bar->suggestionPanel()->findChild<QListView *>("searchList");
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(bar->markedRow(), 0) << "Up from nothing marks the first row";
    // Thirty presses are more than the 23 steps from row 0 to row 23, so a mark that wrapped round
    // to the top would be caught too.
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(bar->markedRow(), 23) << "stops at the last row";
    // visualRect is relative to the viewport, so a row that is scrolled out or cut off at an edge
    // is not contained in the viewport's rect.
    const QRect last = list->visualRect(list->model()->index(23, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(last))
        << "the marked row is scrolled into view, whole";

    // The mouse marks the row under it; Enter chooses the marked row.
    list->scrollToTop();
    const QPoint over = list->visualRect(list->model()->index(3, 0)).center();
    QMouseEvent move(QEvent::MouseMove, over, list->viewport()->mapToGlobal(over), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // An item view takes its mouse events on the viewport, and sendEvent returns after the event
    // was handled, so the mark can be read at once.
    QCoreApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(bar->markedRow(), 3);
    QTest::keyClick(field, Qt::Key_Return);
    drainEvents();
    EXPECT_EQ(m_chosen, QStringList { "S3" });
    EXPECT_EQ(bar->suggestionPanel(), nullptr);

    // Setting a text opens a new card after the choice closed the last one. The pointer in list
    // belongs to the old card and is not used again.
    field->setText(QStringLiteral("stock 1"));
    ASSERT_NE(bar->suggestionPanel(), nullptr);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(bar->suggestionPanel(), nullptr);
    EXPECT_EQ(field->text(), "stock 1");
}

TEST_F(TitleBarLookTest, DragMovesOnlyAfterTravelAndDoubleClickMaximisesAndRestores)
{
    QWidget window;
    WindowButtons *bar = openBar(window);
    auto *drag = bar->findChild<WindowDragArea *>("windowDragArea");
    ASSERT_NE(drag, nullptr);
    int moves = 0;
    QObject::connect(drag, &WindowDragArea::systemMoveStarted, [&] { ++moves; });
    // Follows Qt's own mouse events: a move names no button of its own, and buttons is the set
    // still held afterwards, hence none for a release.
    const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, drag->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(drag, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(300, 10), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(301, 10), Qt::LeftButton);
    EXPECT_EQ(moves, 0) << "a press and a jitter do not move the window";
    // Travel of exactly startDragDistance is enough to start a move, and the next event in the
    // same press must not start a second one.
    send(QEvent::MouseMove, QPoint(300 + QApplication::startDragDistance(), 10), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(340, 12), Qt::LeftButton);
    EXPECT_EQ(moves, 1);
    send(QEvent::MouseButtonRelease, QPoint(340, 12), Qt::NoButton);
    send(QEvent::MouseMove, QPoint(400, 12), Qt::NoButton);
    EXPECT_EQ(moves, 1) << "no move without the button";

    QTest::mouseDClick(drag, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(moves, 1);
    QTest::mouseDClick(drag, Qt::LeftButton, {}, QPoint(300, 10));
    EXPECT_FALSE(window.isMaximized());
}

TEST_F(TitleBarLookTest, ClosingADialogDoesNotHandTheFocusToTheSearchField)
{
    QWidget window;
    WindowButtons *bar = openBar(window);
    // A widget reports hasFocus() only while its window is active, so the focus checks below
    // depend on this.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *panel = new QWidget;
    auto *input = new QLineEdit(panel);
    panel->resize(200, 100);
    m_overlay->showDialog(panel);
    input->setFocus();
    // Proves that the dialog had the focus to lose; otherwise the check after closing would pass
    // without testing anything.
    ASSERT_TRUE(input->hasFocus());
    m_overlay->closeTop();
    drainEvents();
    EXPECT_FALSE(bar->searchField()->hasFocus());
    QTest::mouseClick(bar->searchField(), Qt::LeftButton);
    EXPECT_TRUE(bar->searchField()->hasFocus()) << "a click still gives it the focus";
}

TEST_F(TitleBarLookTest, ThemeSwitchRestylesTitleBarSearchAndDividers)
{
    kit::Registry::instance().clear(); // the main window registers its own controllers
    drainEvents();
    // Starts dark so that the first pass, to light, is a real change; the second goes back to dark
    // on the same widgets.
    switchTheme(false);
    MainPage page;
    page.resize(1200, 700);
    page.show();
    drainEvents();
    auto *bar = page.findChild<WindowButtons *>();
    ASSERT_NE(bar, nullptr);
    // Looked up once, before the switches, so a restyle has to keep these widgets: replacing them
    // would leave dangling pointers here.
    const auto dividers = page.findChildren<QWidget *>("divider");
    ASSERT_FALSE(dividers.isEmpty());
    for (const bool light : { true, false }) {
        SCOPED_TRACE(light ? "light" : "dark");
        switchTheme(light);
        const QxColorConfig colors;
        const QImage picture = page.grab().toImage();
        const auto at
            = [&](QWidget *w, QPoint p) { return picture.pixelColor(w->mapTo(&page, p)); };
        EXPECT_EQ(at(bar, QPoint(400, 3)), colors.color03) << "title bar fill";
        QLineEdit *field = bar->searchField();
        EXPECT_EQ(at(field, QPoint(field->width() - 30, field->height() / 2)), colors.color04)
            << "search fill";
        EXPECT_EQ(bar->logoPath().contains("_light"), light);
        for (QWidget *divider : dividers)
            EXPECT_EQ(at(divider, QPoint(0, 0)), colors.color10);
    }
}

TEST(RailLookTest, EachTitleSitsCloserToItsOwnImageThanToTheNext)
{
    SideNavigation rail({}, {});
    rail.resize(72, 600);
    QList<BtnInfo> items(5);
    rail.setItems(items, 0);
    for (int i = 0; i < 5; ++i) {
        const QRect cell = rail.itemRect(i), image = rail.imageRect(i), title = rail.titleRect(i);
        // QRect::bottom() is the last row inside the rectangle, hence the -1: an image ending at
        // 39 and a title starting at 50 have 50 - 39 - 1 = 10 blank rows between them.
        EXPECT_EQ(title.top() - image.bottom() - 1, 10);
        EXPECT_NEAR(image.top() - cell.top(), cell.bottom() - title.bottom(), 1)
            << "centred in its cell";
        EXPECT_EQ(image.center().x(), cell.center().x());
        if (i < 4) {
            EXPECT_GT(rail.imageRect(i + 1).top() - title.bottom() - 1, 10);
        }
    }
}

TEST(IndexBarLookTest, IndexItemsStayPutAsPricesChangeWidth)
{
    const auto index = [](const QString &inner, double price, double change, double percent) {
        auto s = std::make_shared<StockInfo>();
        s->innerCode = inner;
        s->name = inner;
        s->lastPrice = price;
        s->riseNum = change;
        s->risePercent = percent;
        return s;
    };
    const QList<std::shared_ptr<StockInfo>> indexes { index("HSI", 3050.12, 12.5, 0.41),
                                                      index("SSE", 3111.11, -11.11, -0.04),
                                                      index("DJI", 999.99, 0, 0) };
    IndexBar bar({});
    bar.resize(1200, 30);
    bar.setIndexes(indexes);
    const QList<QRect> before { bar.itemRect(0), bar.itemRect(1), bar.itemRect(2) };

    // Ticks that change the glyphs, the sign, or drop a digit: nothing to the right moves.
    const struct
    {
        // The place in indexes. No tick gives a figure more digits than that item has already
        // shown; item 1, for example, goes from -11.11 to +12.50 and then to -88.11.
        int item;
        double price, change, percent;
    } ticks[] = { { 0, 3111.11, -1.11, -0.04 },
                  { 0, 3000.00, 0, 0 },
                  { 1, 3050.12, 12.5, 0.41 },
                  { 1, 3111.11, -88.11, -2.75 } };
    for (const auto &t : ticks) {
        indexes[t.item]->lastPrice = t.price;
        indexes[t.item]->riseNum = t.change;
        indexes[t.item]->risePercent = t.percent;
        bar.setIndexes(indexes);
        // Painting is forced so that a width worked out while drawing would show up as well.
        bar.grab();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(bar.itemRect(i).left(), before[i].left())
                << "item " << i << " after a tick of " << t.item;
    }

    // A figure that gains a digit takes more room once; the room stays when it loses it again.
    indexes[0]->lastPrice = 10000.5;
    // 10000.50 has one digit more than the earlier prices of item 0, so that item grows and pushes
    // item 1 to the right. 9999.50 then drops back to four digits before the point and must leave
    // that edge where it is.
    bar.setIndexes(indexes);
    const int grown = bar.itemRect(1).left();
    EXPECT_GT(grown, before[1].left());
    indexes[0]->lastPrice = 9999.5;
    bar.setIndexes(indexes);
    EXPECT_EQ(bar.itemRect(1).left(), grown);
}

} // namespace
