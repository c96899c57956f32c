// The bottom index bar of the running terminal under quotes from its quote socket: a figure no
// index can have (a level below zero or of 0 among them) reads "--", and once sane quotes return
// every index stands whole inside the bar again, however wide an earlier quote made its figures;
// and an index opened from the bar and left again keeps streaming in the bar.
#include <gtest/gtest.h>

#include <QSet>
#include <cmath>
#include <limits>

#include "pages/main/index_bar.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_logic.h"
#include "services/bean/stock_info.h"
#include "services/protobuf/hq_msg.pb.h"
#include "terminal_session.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

using IndexBarInTheTerminal = TerminalSession;

// What the quote server streams to the terminal: the codes of the socket's three lists, no more
// and no fewer.
bool serverStreamsTheSocketsLists(const QuoteServer &server)
{
    const MQSocketManager *socket = MQSocketManager::instance();
    const QStringList held = socket->baseRoutingKeys() + socket->screenRoutingKeys()
        + socket->positionRoutingKeys();
    const QStringList streamed = server.subscribed();
    return QSet<QString>(held.begin(), held.end())
        == QSet<QString>(streamed.begin(), streamed.end());
}

TEST_F(IndexBarInTheTerminal, AnIndexOpenedFromTheBarAndLeftKeepsStreamingInTheBar)
{
    auto *main = kit::Registry::instance().find<MainLogic>();
    ASSERT_TRUE(main);
    IndexBar *bar = mainPage()->indexBar();
    const QList<std::shared_ptr<StockInfo>> &indexes = main->state().indexInfos;
    ASSERT_TRUE(waitUntil([&] { return indexes.size() >= 3; }));
    ASSERT_TRUE(waitUntil([&] { return serverStreamsTheSocketsLists(*m_quote); }));

    QSet<QString> arrived;
    const kit::Subscription heard = eventbus().on<EventMarket>(
        [&](const EventMarket &e) { arrived.insert(QString::fromStdString(e.info->contractno1())); });
    // Each index of the bar opened on the stock page, then the market list or the watch list.
    const int backTo[] = { 0, OptionalLogic::kPage, 0 };
    for (int i = 0; i < 3; ++i) {
        const QString code = indexes.at(i)->innerCode;
        SCOPED_TRACE(code.toStdString());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(i).center());
        ASSERT_TRUE(waitUntil([&] {
            auto *stock = kit::Registry::instance().find<StockLogic>();
            return main->state().currentPage == 2 && stock && stock->state().stockInfo
                && stock->state().stockInfo->innerCode == code
                && MQSocketManager::instance()->screenRoutingKeys().contains(code);
        }));
        ASSERT_TRUE(testsupport::everyRequestAnswered());

        goToRail(backTo[i]);
        ASSERT_TRUE(waitUntil([&] { return main->state().currentPage == backTo[i]; }));
        ASSERT_TRUE(testsupport::everyRequestAnswered());
        ASSERT_TRUE(waitUntil([&] {
            return !MQSocketManager::instance()->screenRoutingKeys().contains(code)
                && serverStreamsTheSocketsLists(*m_quote);
        })) << "the server streams " << m_quote->subscribed().join(' ').toStdString();
    }

    // The market trades on: every index of the bar hears its quotes and shows them.
    testsupport::drainEvents();
    arrived.clear();
    m_quote->startStreaming(300);
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &index : indexes) {
            const std::optional<double> streamed = m_quote->streamedPrice(index->innerCode);
            if (!arrived.contains(index->innerCode) || !streamed || index->lastPrice != *streamed)
                return false;
        }
        return true;
    })) << "quotes heard: " << QStringList(arrived.begin(), arrived.end()).join(' ').toStdString();
    m_quote->stopStreaming();
}

TEST_F(IndexBarInTheTerminal, EveryIndexStandsInsideTheBarAgainOnceSaneQuotesReturn)
{
    auto *main = kit::Registry::instance().find<MainLogic>();
    ASSERT_TRUE(main);
    IndexBar *bar = mainPage()->indexBar();
    ASSERT_TRUE(bar);
    const QList<std::shared_ptr<StockInfo>> &indexes = main->state().indexInfos;
    ASSERT_TRUE(waitUntil([&] { return indexes.size() >= 3; }));
    ASSERT_TRUE(waitUntil([&] {
        for (const auto &index : indexes) {
            if (!m_quote->subscribed().contains(index->innerCode))
                return false;
        }
        return true;
    }));

    // Every index gets one quote of these figures; shown once the bar has laid it out.
    const auto push = [&](double price, double change, double rate,
                          const std::function<bool(double)> &arrived) {
        for (const auto &index : indexes) {
            YsHqInfo q;
            q.set_contractno1(index->innerCode.toStdString());
            q.set_qlastprice(price);
            q.set_qchangevalue(change);
            q.set_qchangerate(rate);
            m_quote->sendQuote(q);
        }
        ASSERT_TRUE(waitUntil([&] {
            for (const auto &index : indexes) {
                if (!arrived(index->lastPrice))
                    return false;
            }
            return true;
        })) << price;
        drainEvents();
        main->flushUpdates();
        bar->repaint();
    };
    const auto everyIndexInside = [&] {
        for (int i = 0; i < indexes.size(); ++i) {
            const QRect item = bar->itemRect(i);
            EXPECT_FALSE(item.isEmpty()) << i;
            EXPECT_LE(item.right(), bar->width()) << i << " of a bar " << bar->width() << " wide";
        }
    };
    ASSERT_NO_FATAL_FAILURE(push(3050.25, 12.5, 0.41, [](double p) { return p == 3050.25; }));
    everyIndexInside();

    const double inf = std::numeric_limits<double>::infinity();
    // One row is showable but as wide as a price can be; an index's level is never below zero
    // and never 0 (no level), while its change may be either.
    const double rows[] = { 1e308, -1e308, std::nan(""), inf, -inf, 999999999.99, -5, 0 };
    double sane = 3000;
    for (const double garbage : rows) {
        SCOPED_TRACE(garbage);
        const bool showable = std::isfinite(garbage) && std::fabs(garbage) < 1e9;
        const bool level = showable && garbage > 0;
        ASSERT_NO_FATAL_FAILURE(push(garbage, garbage, garbage, [&](double p) {
            return level ? p == garbage : std::isnan(p);
        }));
        for (const auto &index : indexes) {
            const IndexBar::Figures f = IndexBar::figuresOf(*index);
            for (const QString &text : { f.price, f.change, f.rate }) {
                EXPECT_FALSE(text.contains(QStringLiteral("inf"), Qt::CaseInsensitive));
                EXPECT_FALSE(text.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
                if (!showable) {
                    EXPECT_EQ(text, QStringLiteral("--"));
                }
            }
            if (!level) {
                EXPECT_EQ(f.price, QStringLiteral("--"));
            }
        }
        if (garbage == -5) {
            const IndexBar::Figures f = IndexBar::figuresOf(*indexes.first());
            EXPECT_EQ(f.change, QStringLiteral("-5.00"));
            EXPECT_EQ(f.rate, QStringLiteral("-5.00%"));
        }
        sane += 1.5;
        ASSERT_NO_FATAL_FAILURE(push(sane, -8.75, -0.29, [&](double p) { return p == sane; }));
        everyIndexInside();
    }
}

} // namespace
