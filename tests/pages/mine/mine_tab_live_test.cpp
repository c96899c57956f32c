// The mine tab inside the main window as the terminal composes it, with the peer's quote socket
// streaming index and position quotes: presses on the account panel's operation bar reach
// their dialogs, the panel's widgets outlive the quotes, and at the smallest main-window sizes
// every operation stays on screen, uncovered and clickable.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>

#include "dialog/mine/exchange_page.h"
#include "dialog/mine/my_transfer_page.h"
#include "dialog/mine/statement/mine_statement_page.h"
#include "dialog/mine/statement/statement_list_page.h"
#include "dialog/mine/today_rate_page.h"
#include "dialog/trade/qx_trade_golden_page.h"
#include "dialog/trade/trade_with_drop_page.h"
#include "caption_fit.h"
#include "common/color/qx_color_config.h"
#include "common/tool/theme_utils.h"
#include "mine_fixture.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/mine/finance_apply/finance_apply_page.h"
#include "pages/mine/fund_page.h"
#include "pages/mine/mine_page.h"
#include "pages/mine/my_account_for_page.h"
#include "pages/mine/my_account_page.h"
#include "pages/mine/my_operation_page.h"
#include "pages/mine/my_refresh_page.h"
#include "pages/mine/my_title_show_page.h"
#include "quote_server.h"
#include "theme_support.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "widgets/button_switch_page.h"
#include "widgets/qx_icon_button.h"
#include "widgets/thin_scroll_bar.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

constexpr int kMinePageIndex = 4;

class MineTabLiveTest : public MineFixture
{
protected:
    void SetUp() override
    {
        MineFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testsupport::connectQuoteSocket(m_quotes, m_socket));
    }
    // A test that switches the language and the theme puts back Chinese and the dark theme.
    static void restoreChineseDark()
    {
        Messages::instance()->switchLanguage(false);
        testsupport::storeTheme(false);
        ThemeUtils::applyStored();
        ThemeUtils::setUpdateDelay(250);
    }
    void TearDown() override
    {
        m_quotes.stopStreaming();
        m_main.reset();
        testsupport::closeQuoteSocket(m_quotes, m_socket);
        MineFixture::TearDown();
    }

    // Logs `email` in, builds the main window over the session as the login does, sizes it to
    // `size` and opens the mine tab once the account, the assets and the held positions' quote
    // subscriptions are there.
    void openMineTab(const QString &email, QSize size = QSize(1400, 860))
    {
        logIn(email);
        auto owned = std::make_unique<MainLogic>();
        owned->setSplashState(&m_store);
        // The sockets stay open whatever the machine's reachability says.
        owned->sockets().disconnectQuotes = [] {};
        owned->sockets().closeTrading = [] {};
        MainLogic *logic = kit::Registry::instance().put<MainLogic>(std::move(owned));
        m_main = std::make_unique<MainPage>();
        ASSERT_EQ(m_main->logic(), logic);
        m_main->show();
        drainEvents();
        // The window's size on entry comes from the display; the test's size replaces it.
        m_main->setMinimumSize(size);
        m_main->resize(size);
        drainEvents();
        ASSERT_EQ(m_main->size(), size);
        SideNavigation *rail = m_main->rail();
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->itemRect(kMinePageIndex).center());
        drainEvents();
        ASSERT_EQ(m_main->pageView()->currentIndex(), kMinePageIndex);
        m_mine = m_main->findChild<MinePage *>();
        ASSERT_TRUE(m_mine && m_mine->isVisible());
        MainState &s = logic->state();
        ASSERT_TRUE(waitUntil([&] {
            return s.loginType == 2 && s.user && s.tradeAccount && s.hkdUnitAsset
                && s.indexInfos.size() == 3 && s.positionList.size() == 5
                && m_quotes.subscribed().contains(QStringLiteral("00700_XHKG"));
        })) << "loginType " << s.loginType << ", user " << bool(s.user) << ", trade account "
            << bool(s.tradeAccount) << ", assets " << bool(s.hkdUnitAsset) << ", indexes "
            << s.indexInfos.size() << ", positions " << s.positionList.size() << ", subscribed "
            << m_quotes.subscribed().join(',').toStdString();
        drainEvents();
        ASSERT_FALSE(panel()->operations()->isEmpty());
    }

    MyAccountPage *panel() const { return m_mine->accountPanel(); }
    MainState &session() const { return m_main->logic()->state(); }

    // A user's press and release at the centre of `target`, through the window, held for
    // `holdMs` while the quotes keep coming.
    void pressAndRelease(QWidget *target, int holdMs)
    {
        QWidget *top = target->window();
        const QPoint at = target->mapTo(top, target->rect().center());
        QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at);
        testsupport::pause(holdMs);
        drainEvents();
        QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
    }

    // Every operation of the account panel and every sub-tab is on screen, wholly inside its
    // panel and uncovered, the panel's texts read whole, and a click through the window opens
    // the statement.
    void expectEveryOperationInReach()
    {
        QWidget *top = m_main.get();
        MyOperationPage *bar = panel()->operations();
        QList<QWidget *> targets { bar->assetDescLink(), bar->todayRateButton(),
                                   panel()->header()->refreshButton() };
        for (const char *key : { "入金", "提现", "换汇", "机构内转", "结单" })
            targets << bar->button(QString::fromUtf8(key));
        for (int i = 0; i < m_mine->tabSwitch()->segmentCount(); ++i)
            targets << m_mine->tabSwitch()->segment(i);
        for (QWidget *target : targets) {
            ASSERT_TRUE(target);
            const QString name = target->objectName();
            EXPECT_TRUE(target->isVisible()) << name.toStdString();
            const QPoint centre = target->mapTo(top, target->rect().center());
            EXPECT_TRUE(top->rect().contains(centre)) << name.toStdString();
            // What a press at the centre reaches is the target or a part of it.
            QWidget *hit = top->childAt(centre);
            EXPECT_TRUE(hit && (hit == target || target->isAncestorOf(hit)))
                << name.toStdString() << " is covered by "
                << (hit ? hit->metaObject()->className() : "nothing") << " "
                << (hit ? hit->objectName().toStdString() : std::string());
        }
        // The account panel's content fits its width: nothing scrolls sideways, and the
        // refresh icon lies wholly inside the panel, left of the financing panel.
        auto *scroll = panel()->findChild<QScrollArea *>(QStringLiteral("accountScroll"));
        ASSERT_TRUE(scroll);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width());
        QWidget *refresh = panel()->header()->refreshButton();
        const QRect refreshRect(refresh->mapTo(panel(), QPoint()), refresh->size());
        EXPECT_TRUE(panel()->rect().contains(refreshRect))
            << refreshRect.x() << "+" << refreshRect.width() << " in " << panel()->width();
        const QStringList cut = testsupport::cutTexts(m_mine->topRow());
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();

        // Every sub-tab holds its title as it is drawn when selected: larger and bold.
        ButtonSwitchPage *tabs = m_mine->tabSwitch();
        QFont bold = tabs->font();
        bold.setPixelSize(int(tabs->params().textSelectedSize));
        bold.setBold(true);
        for (int i = 0; i < tabs->segmentCount(); ++i) {
            const QString title = tr_(tabs->params().titles.value(i));
            EXPECT_GT(tabs->segment(i)->width(), QFontMetrics(bold).horizontalAdvance(title))
                << title.toStdString();
        }

        // The operations bar lies wholly inside the top row, and the sub-tabs below it.
        const QRect barRect(bar->mapTo(m_mine, QPoint()), bar->size());
        const QRect topRect(m_mine->topRow()->mapTo(m_mine, QPoint()), m_mine->topRow()->size());
        EXPECT_TRUE(topRect.contains(barRect));
        EXPECT_GE(m_mine->tabSwitch()->mapTo(m_mine, QPoint()).y(), topRect.bottom());

        // A click through the window opens the statement.
        pressAndRelease(bar->button(QStringLiteral("结单")), 50);
        EXPECT_TRUE(waitUntil([&] { return m_overlay->dialogCount() == 1; }));
        EXPECT_NE(qobject_cast<MineStatementPage *>(m_overlay->topDialog()), nullptr);
        m_overlay->closeAll();
    }

    // Waits until the stream moved an index of the bottom bar and the HKD figures.
    void waitForQuotes()
    {
        ASSERT_FALSE(session().indexInfos.isEmpty());
        ASSERT_TRUE(session().hkdUnitAsset);
        const double index = session().indexInfos.at(0)->lastPrice;
        const double value = session().hkdUnitAsset->totalValue;
        ASSERT_TRUE(waitUntil([&] {
            return session().indexInfos.at(0)->lastPrice != index
                && session().hkdUnitAsset->totalValue != value;
        }));
        drainEvents();
    }

    QuoteServer m_quotes;
    MQSocketManager *m_socket = nullptr;
    std::unique_ptr<MainPage> m_main;
    MinePage *m_mine = nullptr;
};

TEST_F(MineTabLiveTest, EveryPressOnTheOperationBarOpensItsDialogWhileQuotesStream)
{
    openMineTab(peer::MineModes::organEmail());
    m_quotes.startStreaming(200);
    const struct
    {
        const char *key;
        std::function<bool(QWidget *)> is;
    } cases[] = {
        { "结单", [](QWidget *w) { return qobject_cast<MineStatementPage *>(w) != nullptr; } },
        { "入金", [](QWidget *w) { return qobject_cast<QxTradeGoldenPage *>(w) != nullptr; } },
        { "提现", [](QWidget *w) { return qobject_cast<TradeWithDropPage *>(w) != nullptr; } },
        { "换汇", [](QWidget *w) { return qobject_cast<ExchangePage *>(w) != nullptr; } },
        { "机构内转", [](QWidget *w) { return qobject_cast<MyTransferPage *>(w) != nullptr; } },
        { "今日汇率", [](QWidget *w) { return qobject_cast<TodayRatePage *>(w) != nullptr; } },
        { "资金字段说明", [](QWidget *w) { return qobject_cast<FundPage *>(w) != nullptr; } },
    };
    const auto target = [&](const QString &key) -> QWidget * {
        MyOperationPage *bar = panel()->operations();
        if (key == QStringLiteral("今日汇率"))
            return bar->todayRateButton();
        if (key == QStringLiteral("资金字段说明"))
            return bar->assetDescLink();
        return bar->button(key);
    };
    for (const int holdMs : { 200, 80 }) {
        for (const auto &c : cases) {
            waitForQuotes();
            QWidget *button = target(QString::fromUtf8(c.key));
            ASSERT_TRUE(button) << c.key;
            pressAndRelease(button, holdMs);
            EXPECT_TRUE(waitUntil([&] { return m_overlay->dialogCount() == 1; }))
                << c.key << " held " << holdMs << " ms";
            EXPECT_TRUE(c.is(m_overlay->topDialog())) << c.key;
            m_overlay->closeAll();
            drainEvents();
        }
    }
    EXPECT_GT(m_quotes.quotesSent(), 50);
}

TEST_F(MineTabLiveTest, QuotesChangeThePanelsFiguresInTheWidgetsItShows)
{
    openMineTab(kDemo);
    MyAccountPage *account = panel();
    // The panel's blocks and some of the widgets inside them.
    const auto shownParts = [account] {
        return QList<QWidget *> { account->header(),
                                  account->userCard(),
                                  account->assets(),
                                  account->operations(),
                                  account->header()->refreshButton(),
                                  account->operations()->button(QStringLiteral("结单")),
                                  account->assets()->valueLabel(0, 9) };
    };
    const QList<QWidget *> parts = shownParts();
    QLabel *holdYk = account->assets()->valueLabel(0, 9);
    QLabel *principal = account->userCard()->principalLabel();
    m_quotes.startStreaming(200);
    for (int round = 0; round < 3; ++round)
        waitForQuotes();
    m_quotes.stopStreaming();
    drainEvents();
    m_main->logic()->flushUpdates();

    const QList<QWidget *> after = shownParts();
    EXPECT_EQ(after, parts) << "the same widgets, not new ones";
    EXPECT_EQ(account->userCard()->principalLabel(), principal);
    // ... showing the figures of now, the formula still on the caption.
    EXPECT_EQ(holdYk->text(), MyTitleShowPage::textShowPrice(session().hkdUnitAsset.get(), 9).text);
    EXPECT_EQ(principal->text(),
              MyAccountForPage::principalText(
                  MyAccountForPage::getCurrentBJ(&session(), m_store.rateMaps)));
    EXPECT_EQ(account->assets()->captionLabel(0, 9)->toolTip(),
              MyTitleShowPage::tooltipFor(account->assets()->captionLabel(0, 9)->text()));

    // Behind another tab the panel waits; shown again, it shows the figures of then.
    QTest::mouseClick(m_main->rail(), Qt::LeftButton, {}, m_main->rail()->itemRect(0).center());
    drainEvents();
    ASSERT_FALSE(account->isVisible());
    const QString hidden = holdYk->text();
    session().hkdUnitAsset->holdyk += 1000;
    m_main->logic()->update({ QStringLiteral("UnitAsset") });
    m_main->logic()->flushUpdates();
    EXPECT_EQ(holdYk->text(), hidden) << "nothing is redrawn while hidden";
    QTest::mouseClick(m_main->rail(), Qt::LeftButton, {},
                      m_main->rail()->itemRect(kMinePageIndex).center());
    drainEvents();
    ASSERT_TRUE(account->isVisible());
    EXPECT_EQ(account->assets()->valueLabel(0, 9), holdYk);
    EXPECT_EQ(holdYk->text(), MyTitleShowPage::textShowPrice(session().hkdUnitAsset.get(), 9).text);
}

// The smallest main windows: the laptop size the terminal picks for a 1366-pixel display and
// a narrower 1280 × 720, in both languages.
TEST_F(MineTabLiveTest, AtTheSmallestWindowSizesEveryOperationIsOnScreenAndClickable)
{
    for (const QSize size : { QSize(1280, 720), QSize(1366, 720) }) {
        for (const bool english : { false, true }) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height()
                                            << (english ? " en_US" : " zh_CN"));
            Messages::instance()->switchLanguage(english);
            openMineTab(peer::MineModes::organEmail(), size);
            if (HasFatalFailure())
                break;
            expectEveryOperationInReach();
            m_main.reset();
            kit::Registry::instance().clear();
            drainEvents();
        }
    }
    Messages::instance()->switchLanguage(false);
}

// The laptop window in both languages, after a live switch either way: the financing panel's
// texts read whole inside it (the rate text wraps instead of running past the edge), "申请" lies
// wholly inside the panel above the sub-tabs and takes a press, and the panel's scroll bar is
// the thin bar with a handle that stands out from the panel.
TEST_F(MineTabLiveTest, AtTheLaptopSizeTheFinancingPanelReadsWholeAfterALiveSwitch)
{
    ThemeUtils::setUpdateDelay(1);
    for (const bool english : { false, true }) {
        for (const bool toLight : { true, false }) {
            SCOPED_TRACE(testing::Message() << (english ? "en_US" : "zh_CN")
                                            << (toLight ? ", dark to light" : ", light to dark"));
            Messages::instance()->switchLanguage(english);
            testsupport::storeTheme(!toLight);
            ThemeUtils::applyStored();
            openMineTab(QStringLiteral("finance-new@quorvex.test"), QSize(1366, 728));
            if (HasFatalFailure())
                break;
            ASSERT_TRUE(testsupport::switchThemeLive(toLight));
            auto *finance = m_mine->findChild<FinanceApplyPage *>();
            ASSERT_TRUE(finance);
            const QStringList cut = testsupport::cutTexts(finance);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
            auto *scroll = finance->findChild<QScrollArea *>(QStringLiteral("financeScroll"));
            ASSERT_TRUE(scroll);
            EXPECT_LE(scroll->widget()->width(), scroll->viewport()->width())
                << "nothing runs past the panel's edge";

            QWidget *apply = finance->findChild<QWidget *>(QStringLiteral("applyButton"));
            ASSERT_TRUE(apply && apply->isVisible());
            const QRect applyRect(apply->mapTo(m_mine, QPoint()), apply->size());
            const QRect panelRect(finance->mapTo(m_mine, QPoint()), finance->size());
            EXPECT_TRUE(panelRect.contains(applyRect));
            EXPECT_LT(applyRect.bottom(), m_mine->tabSwitch()->mapTo(m_mine, QPoint()).y());
            QWidget *hit = m_main->childAt(apply->mapTo(m_main.get(), apply->rect().center()));
            EXPECT_TRUE(hit && (hit == apply || apply->isAncestorOf(hit)));
            // The penalty note reads whole above "申请", not cut by the rows' scrolling edge.
            auto *note = finance->findChild<QLabel *>(QStringLiteral("financeNote"));
            ASSERT_TRUE(note && note->isVisible());
            const QRect noteRect(note->mapTo(m_mine, QPoint()), note->size());
            EXPECT_TRUE(panelRect.contains(noteRect));
            EXPECT_GE(noteRect.top(),
                      scroll->viewport()->mapTo(m_mine, QPoint(0, scroll->viewport()->height())).y());
            EXPECT_LE(noteRect.bottom(), applyRect.top());
            EXPECT_GE(note->height(), note->heightForWidth(note->width()));

            // No row is cut by the rows' lower edge: a caption or value that starts above it
            // ends above it ("平仓线" above the note, English at the laptop size).
            for (const QLabel *text : scroll->widget()->findChildren<QLabel *>()) {
                if (!text->isVisible())
                    continue;
                const QPoint top = text->mapTo(scroll->viewport(), QPoint());
                if (top.y() < scroll->viewport()->height()) {
                    EXPECT_LE(top.y() + text->height(), scroll->viewport()->height())
                        << text->text().toStdString();
                }
            }
            // With the note at the foot, the Chinese rows fit the laptop panel; where they do
            // not, they scroll with the thin bar.
            QScrollBar *bar = scroll->verticalScrollBar();
            EXPECT_EQ(bar->isVisible(), scroll->widget()->minimumSizeHint().height()
                                            > scroll->viewport()->height());
            if (bar->isVisible()) {
                EXPECT_EQ(bar->sizeHint().width(), ThinScrollBar::kWidth);
                EXPECT_GE(testsupport::barContrast(bar, QxColorConfig().color01), 2.5);
            }
            m_main.reset();
            kit::Registry::instance().clear();
            drainEvents();
        }
    }
    restoreChineseDark();
}

// The statement list keeps fixed dark colours, but its dates stay readable on the light panel:
// opened through the operation bar of a main window built in each theme.
TEST_F(MineTabLiveTest, StatementDatesStandOutFromThePanelInBothThemes)
{
    // WCAG's contrast ratio of two colours.
    const auto contrast = [](QColor a, QColor b) {
        const auto luminance = [](const QColor &c) {
            const auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
                + 0.0722 * channel(c.blueF());
        };
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    for (const bool light : { false, true }) {
        SCOPED_TRACE(light ? "light" : "dark");
        SharedPrefs::set(PrefKeys::topicColor, light ? 1 : 2);
        ThemeUtils::applyStored();
        openMineTab(kDemo);
        if (HasFatalFailure())
            break;
        pressAndRelease(panel()->operations()->button(QStringLiteral("结单")), 50);
        ASSERT_TRUE(waitUntil([&] { return m_overlay->dialogCount() == 1; }));
        auto *statement = qobject_cast<MineStatementPage *>(m_overlay->topDialog());
        ASSERT_TRUE(statement);
        ASSERT_TRUE(waitUntil([&] { return !statement->list()->dateLabels().isEmpty(); }));
        drainEvents();
        // The panel's colour beside the first date, as the window draws it.
        QWidget *top = statement->window();
        const QImage window = top->grab().toImage();
        drainEvents();
        QLabel *date = statement->list()->dateLabels().constFirst();
        const QPoint beside = date->mapTo(top, QPoint(date->width() - 2, 2));
        const QColor panel = window.pixelColor(beside);
        EXPECT_GE(contrast(date->palette().color(QPalette::WindowText), panel), 3.0)
            << date->palette().color(QPalette::WindowText).name().toStdString() << " on "
            << panel.name().toStdString();
        m_overlay->closeAll();
        m_main.reset();
        kit::Registry::instance().clear();
        drainEvents();
    }
    SharedPrefs::set(PrefKeys::topicColor, 2);
    ThemeUtils::applyStored();
}

// The tooltip `widget` shows for the pointer resting on it, as the window draws it: its
// background and the strongest contrast of any pixel inside its frame against that background;
// an invalid background when no tip shows.
struct DrawnTip
{
    QString text;
    QColor background;
    double textContrast = 1;
};

DrawnTip mineTipOf(QWidget *widget)
{
    QToolTip::hideText();
    if (!waitUntil([] { return !QToolTip::isVisible(); }))
        return {};
    const QPoint centre = widget->rect().center();
    QHelpEvent help(QEvent::ToolTip, centre, widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &help);
    drainEvents();
    QWidget *tip = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            tip = top;
    if (!tip)
        return {};
    const QImage image = tip->grab().toImage();
    DrawnTip drawn { QToolTip::text(), image.pixelColor(2, 2) };
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            drawn.textContrast
                = std::max(drawn.textContrast,
                           testsupport::contrast(image.pixelColor(x, y), drawn.background));
    QToolTip::hideText();
    return drawn;
}

// The asset table's formulas ("总入金-总出金", "Equivalent net assets") read as every other
// tooltip does, dark text on the pale yellow tip, in the dark theme the terminal starts in and
// after a live switch to the light one, in both languages: the captions' own text colour does
// not reach their tips.
TEST_F(MineTabLiveTest, AssetTableTooltipsReadAsEveryOtherTipInBothThemes)
{
    ThemeUtils::setUpdateDelay(1);
    for (const bool english : { false, true }) {
        SCOPED_TRACE(english ? "en_US" : "zh_CN");
        Messages::instance()->switchLanguage(english);
        testsupport::storeTheme(false);
        ThemeUtils::applyStored();
        openMineTab(kDemo);
        if (HasFatalFailure())
            break;
        // A tip of a widget in the same window that sets no colour of its own.
        auto *plain = new QWidget(m_main.get());
        plain->setGeometry(0, 0, 40, 20);
        plain->setToolTip(QStringLiteral("Tip"));
        plain->show();
        for (const bool light : { false, true }) {
            SCOPED_TRACE(light ? "light" : "dark");
            if (light) {
                ASSERT_TRUE(testsupport::switchThemeLive(true));
            }
            const DrawnTip reference = mineTipOf(plain);
            ASSERT_TRUE(reference.background.isValid());
            EXPECT_LT(reference.background.blue(), reference.background.red()) << "yellow";
            EXPECT_LE(testsupport::contrast(reference.background, Qt::white), 1.1) << "pale";
            EXPECT_GE(reference.textContrast, 10.0);
            for (const int kind : { 4, 0, 2 }) {
                QLabel *caption = panel()->assets()->captionLabel(0, kind);
                ASSERT_TRUE(caption && caption->isVisible());
                const DrawnTip tip = mineTipOf(caption);
                SCOPED_TRACE(tip.text.toStdString());
                EXPECT_EQ(tip.text, MyTitleShowPage::tooltipFor(caption->text()));
                EXPECT_EQ(tip.background, reference.background);
                EXPECT_GE(tip.textContrast, 10.0) << "dark text on the tip";
            }
        }
        m_main.reset();
        kit::Registry::instance().clear();
        drainEvents();
    }
    restoreChineseDark();
}

} // namespace
