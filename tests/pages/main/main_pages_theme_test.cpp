// A theme switch while the main window is open, over the market, watch-list, stock and message
// pages of a logged-in session in a laptop window: each page that has been shown looks as it does
// in a main window built afresh in the new theme (as after a restart), in both directions.
#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QScrollBar>
#include <QScrollArea>

#include "common/tool/theme_utils.h"
#include "kit/clock.h"
#include "main_session_fixture.h"
#include "pages/main/main_page.h"
#include "pages/message/message_page.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_page.h"
#include "quote_server.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/socket/mq_socket_manager.h"
#include "theme_support.h"
#include "widgets/thin_scroll_bar.h"
#include "pages/stock/qx_stock_detail_view.h"
#include "common/color/qx_color_config.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

class MainPagesThemeTest : public MainSessionFixture
{
protected:
    void SetUp() override
    {
        setUpOnDemoMorning();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::connectQuoteSocket(m_quotes, m_socket, false));
        ThemeUtils::setUpdateDelay(1);
        logIn(kDemo);
    }
    void TearDown() override
    {
        m_main.reset();
        testsupport::storeTheme(false);
        ThemeUtils::applyStored();
        ThemeUtils::setUpdateDelay(250);
        kit::Clock::setSource({});
        testsupport::closeQuoteSocket(m_quotes, m_socket);
        MainSessionFixture::TearDown();
    }

    // Every answer in and every redraw done.
    void idle()
    {
        // A page asks for its data from a queued event, and an answer may ask for more.
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(waitUntil([] { return HttpManager::getInstance()->inFlight() == 0; }));
            drainEvents();
            if (m_main)
                m_main->logic()->flushUpdates();
            drainEvents();
        }
    }

    // The main window of the demo user, as the terminal composes it after login.
    void buildMain()
    {
        m_main.reset();
        kit::Registry::instance().clear();
        drainEvents();
        auto owned = std::make_unique<MainLogic>();
        owned->setSplashState(&m_store);
        owned->sockets().disconnectQuotes = [] {};
        owned->sockets().closeTrading = [] {};
        kit::Registry::instance().put<MainLogic>(std::move(owned));
        m_main = std::make_unique<MainPage>();
        m_main->resize(1366, 720);
        m_main->show();
        idle();
    }

    void switchLive(bool light)
    {
        EXPECT_TRUE(testsupport::switchThemeLive(light));
        idle();
    }

    // Pictures of the four pages, each brought to the front in turn: by the rail, and the
    // message page by the title bar's button.
    QList<QImage> pictures()
    {
        QList<QImage> out;
        for (const int page : { 0, OptionalLogic::kPage, 2, 5 }) {
            if (page == 5)
                m_main->logic()->messageBtnClick();
            else
                m_main->logic()->switchTap(page);
            EXPECT_TRUE(waitUntil([&] { return m_main->pageView()->currentIndex() == page; }));
            idle();
            if (page == 2) {
                auto *stock = m_main->findChild<StockPage *>();
                EXPECT_TRUE(
                    waitUntil([&] { return stock->logic()->state().minuteParam.has_value(); }));
                idle();
            }
            if (page == 5) {
                // The list is asked for once the database has answered who is logged in.
                auto *messages = m_main->findChild<MessagePage *>();
                EXPECT_TRUE(waitUntil([&] { return !messages->rows().isEmpty(); }));
                idle();
            }
            out << m_main->pageView()->currentWidget()->grab().toImage().convertToFormat(
                QImage::Format_RGB32);
        }
        return out;
    }

    QuoteServer m_quotes;
    MQSocketManager *m_socket = nullptr;
    std::unique_ptr<MainPage> m_main;
};

TEST_F(MainPagesThemeTest, EveryShownPageFollowsALiveSwitchAsAfterARestart)
{
    const char *const names[] = { "market", "watch list", "stock", "messages" };
    for (const bool toLight : { true, false }) {
        SCOPED_TRACE(toLight ? "dark to light" : "light to dark");
        testsupport::storeTheme(!toLight);
        ThemeUtils::applyStored();
        buildMain();
        const QList<QImage> before = pictures();
        switchLive(toLight);
        const QList<QImage> live = pictures();

        ThemeUtils::applyStored();
        buildMain();
        const QList<QImage> fresh = pictures();

        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(names[i]);
            EXPECT_GT(testsupport::differingShare(before.value(i), fresh.value(i)), 0.3)
                << "the other theme at all";
            EXPECT_LT(testsupport::differingShare(live.value(i), fresh.value(i)), 0.01);
        }
    }
}

TEST_F(MainPagesThemeTest, MessageAndTickListsShowTheThinBarOfTheThemeInForce)
{
    testsupport::storeTheme(false);
    ThemeUtils::applyStored();
    buildMain();
    pictures(); // every page shown once, with its rows
    const auto bars = [&] {
        return QList<QScrollBar *> {
            m_main->findChild<QScrollArea *>("messageScroll")->verticalScrollBar(),
            m_main->findChild<StockTickListView *>()->verticalScrollBar(),
        };
    };
    for (const bool light : { false, true }) {
        SCOPED_TRACE(light ? "light, switched live" : "dark");
        if (light)
            switchLive(true);
        const QString handle = QxColorConfig().color38.name(QColor::HexArgb);
        for (QScrollBar *bar : bars()) {
            SCOPED_TRACE(bar->parentWidget()->metaObject()->className());
            EXPECT_EQ(bar->sizeHint().width(), ThinScrollBar::kWidth);
            EXPECT_TRUE(bar->styleSheet().contains(handle));
        }
    }
}

} // namespace
