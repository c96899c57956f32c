// The algorithmic-order tab inside the main window of the algorithm-enabled demo user: the tab
// sits third, after "持仓" and "委托", "委托" of a parent shows that parent's child orders in the
// orders tab, and the algorithmic-trading switch takes the tab away and brings back the same one.
#include <QStackedWidget>
#include <QTextLayout>

#include "algo_fixture.h"
#include "caption_fit.h"
#include "pages/main/main_page.h"
#include "pages/main/side_navigation.h"
#include "pages/trade/algo/detail/trade_algorithm_detail_page.h"
#include "pages/trade/order_list/trade_order_list_page.h"
#include "pages/trade/trade_page.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/messages.h"

namespace {

const QString kOrders = QStringLiteral("FinanceAppAPI/stock/queryStockOrder");

class AlgoInTradePage : public TradePageFixture
{
protected:
    void SetUp() override
    {
        TradePageFixture::SetUp();
        if (HasFatalFailure())
            return;
        ordertest::useChinese();
        startTrade(peer::AlgoModes::email());
        storeTradeLogin(peer::AlgoModes::email());
        if (HasFatalFailure())
            return;

        showTradeInMain(m_main, m_page);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitFor([&] { return st().isVisible; }));
        settle();
    }
    void TearDown() override
    {
        m_main.reset();
        TradePageFixture::TearDown();
    }
    peer::PeerAccount &account()
    {
        return m_peer.state<peer::StateB>().account(peer::AlgoModes::kUserId);
    }
    void switchAlgorithm(int state)
    {
        stateA().userByEmail(peer::AlgoModes::email())->algorithmState = state;
        logIn(peer::AlgoModes::email());
        eventbus().fire(EventAlgorithmSwitch {});
        settle();
    }

    std::unique_ptr<MainPage> m_main;
    TradePage *m_page = nullptr;
};

TEST_F(AlgoInTradePage, OrderLinkShowsOnlyThatParentsChildOrders)
{
    ASSERT_EQ(st().listType, QStringList({ "持仓", "委托", "算法单", "历史", "券池" }));
    m_logic->changeListType(2);
    m_logic->flushUpdates(); // the tab is made when it is first shown
    auto *algo = m_page->findChild<TradeAlgorithmPage *>();
    ASSERT_TRUE(algo);
    ASSERT_TRUE(waitFor([&] { return algo->rows().size() == account().algoOrders.size(); }));

    // The paused VWAP parent: status "2", with child orders.
    const auto childrenOf = [&](qint64 uid) {
        QList<qint64> children;
        for (const peer::PeerOrder &o : account().orders)
            if (o.algoId == uid)
                children << o.row.value("orderNo").toInteger();
        return children;
    };
    int i = 0;
    const auto &rows = algo->logic()->state().algoList;
    while (i < rows.size()
           && !(rows.at(i)->status == QStringLiteral("2") && rows.at(i)->uid
                && !childrenOf(*rows.at(i)->uid).isEmpty()))
        ++i;
    ASSERT_LT(i, rows.size());
    const qint64 uid = *rows.at(i)->uid;
    QList<qint64> children = childrenOf(uid);
    ASSERT_FALSE(children.isEmpty());

    QTest::mouseClick(algo->rows().at(i)->findChild<QPushButton *>("orderLink"), Qt::LeftButton);
    // Other reloads of today's orders may run meanwhile (a push, the tab's first show): wait
    // for the one that asks for this parent's children.
    ASSERT_TRUE(waitFor(
        [&] { return m_peer.lastRequest(kOrders).json.value("algoId").toInteger() == uid; }));
    settle();
    EXPECT_EQ(st().listSelectedType, 1);
    auto *orders = m_page->findChild<TradeOrderListPage *>();
    ASSERT_TRUE(orders);
    std::sort(children.begin(), children.end());
    const auto shownOrders = [&] {
        QList<qint64> shown;
        for (const auto &row : orders->logic()->state().showList)
            shown << row->orderNo;
        std::sort(shown.begin(), shown.end());
        return shown;
    };
    ASSERT_TRUE(waitFor([&] { return shownOrders() == children; }));
    EXPECT_EQ(shownOrders(), children);
}

// The laptop window (1366 × 720) in both languages: every title, cell and link of the list reads
// whole, the times and the four links of a paused parent included.
TEST_F(AlgoInTradePage, AtTheLaptopSizeNoTitleCellOrLinkIsCut)
{
    m_main->resize(1366, 720);
    m_logic->changeListType(2);
    m_logic->flushUpdates();
    auto *algo = m_page->findChild<TradeAlgorithmPage *>();
    ASSERT_TRUE(algo);
    ASSERT_TRUE(waitFor([&] { return algo->rows().size() == account().algoOrders.size(); }));
    for (const char *locale : { "en_US", "zh_CN" }) {
        SCOPED_TRACE(locale);
        Messages::instance()->setLocale(QString::fromLatin1(locale));
        settle();
        ASSERT_EQ(algo->rows().size(), account().algoOrders.size());
        const QStringList cut = testsupport::cutTexts(algo);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
}

// Where a text's first line has its baseline, in `root`: a label's text starts at the top of
// its contents, and the line stands as high as the tallest font its text falls back to.
int algoDetailBaseline(const QLabel *label, const QWidget *root)
{
    QTextLayout layout(label->text(), label->font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(label->contentsRect().width());
    const double ascent = line.ascent();
    layout.endLayout();
    return label->mapTo(root, label->contentsRect().topLeft()).y() + qRound(ascent);
}

// The detail of an order opened from its row in a laptop window: each caption (Chinese, taller
// in its font) and its value (digits) stand on one baseline, and so do the two sides of a row,
// in both languages.
TEST_F(AlgoInTradePage, DetailCaptionsAndValuesShareTheirBaseline)
{
    m_main->resize(1366, 720);
    m_logic->changeListType(2);
    m_logic->flushUpdates();
    auto *algo = m_page->findChild<TradeAlgorithmPage *>();
    ASSERT_TRUE(algo);
    ASSERT_TRUE(waitFor([&] { return !algo->rows().isEmpty(); }));
    for (const char *locale : { "zh_CN", "en_US" }) {
        SCOPED_TRACE(locale);
        Messages::instance()->setLocale(QString::fromLatin1(locale));
        settle();
        QTest::mouseClick(algo->rows().first()->findChild<QPushButton *>("detailLink"),
                          Qt::LeftButton);
        testsupport::drainEvents();
        auto *detail = qobject_cast<TradeAlgorithmDetailPage *>(m_overlay->topDialog());
        ASSERT_TRUE(detail);
        for (const QString &key : detail->leftKeys() + detail->rightKeys()) {
            QLabel *caption = detail->labelOf(key);
            QLabel *value = detail->valueOf(key);
            ASSERT_TRUE(caption && value) << key.toStdString();
            if (value->text().isEmpty())
                continue;
            EXPECT_NEAR(algoDetailBaseline(caption, detail), algoDetailBaseline(value, detail), 1)
                << key.toStdString() << " " << value->text().toStdString();
        }
        // Row i of the left side and row i of the right read as one line ("证券" with a Chinese
        // name beside "方向" with "Buy").
        const QStringList left = detail->leftKeys();
        const QStringList right = detail->rightKeys();
        for (qsizetype i = 0; i < std::min(left.size(), right.size()); ++i)
            EXPECT_NEAR(algoDetailBaseline(detail->labelOf(left.at(i)), detail),
                        algoDetailBaseline(detail->labelOf(right.at(i)), detail), 1)
                << left.at(i).toStdString() << " / " << right.at(i).toStdString();
        m_overlay->closeAll();
        testsupport::drainEvents();
    }
}

TEST_F(AlgoInTradePage, TheSwitchRemovesTheTabAndBringsBackTheSameOne)
{
    m_logic->changeListType(2);
    m_logic->flushUpdates(); // the tab is made when it is first shown
    auto *algo = m_page->findChild<TradeAlgorithmPage *>();
    ASSERT_TRUE(algo);
    ASSERT_TRUE(waitFor([&] { return !algo->rows().isEmpty(); }));
    algo->logic()->changeOrderListType(1);
    ASSERT_TRUE(waitFor([&] {
        return m_peer.lastRequest(QStringLiteral("FinanceAppAPI/algo/algoQuery"))
                   .json.value("algoType")
            == 1;
    }));
    settle();
    TradeAlgorithmLogic *logic = algo->logic();
    const auto list = logic->state().algoList;
    const int loads = m_peer.requestCount(QStringLiteral("FinanceAppAPI/algo/algoQuery"));

    switchAlgorithm(0);
    EXPECT_EQ(st().listType, QStringList({ "持仓", "委托", "历史", "券池" }));
    EXPECT_EQ(kit::Registry::instance().find<TradeAlgorithmLogic>(), logic) << "kept while hidden";

    switchAlgorithm(1);
    EXPECT_EQ(st().listType, QStringList({ "持仓", "委托", "算法单", "历史", "券池" }));
    EXPECT_EQ(m_page->findChildren<TradeAlgorithmPage *>().size(), 1);
    EXPECT_EQ(m_page->findChild<TradeAlgorithmPage *>(), algo);
    EXPECT_EQ(logic->state().algoType, 1);
    EXPECT_EQ(logic->state().algoList, list);
    EXPECT_EQ(m_peer.requestCount(QStringLiteral("FinanceAppAPI/algo/algoQuery")), loads);
}

} // namespace
