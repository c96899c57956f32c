#pragma once
// The algorithmic-order tab of the algorithm-enabled demo user against the test peer, with the
// trade page's controller registered (a row click hands its instrument to it).

#include <QJsonObject>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "../page/trade_page_fixture.h"
#include "algo_modes.h"
#include "pages/trade/algo/view/trade_algorithm_page.h"
#include "pages/trade/order_test_support.h"
#include "state_b.h"
#include "widgets/radio_list_tile_super.h"

class AlgoFixture : public TradePageFixture
{
protected:
    static inline const QString kList = QStringLiteral("FinanceAppAPI/algo/algoQuery");
    static inline const QString kStop = QStringLiteral("FinanceAppAPI/algo/algoStop");
    static constexpr int kScrollMs = 20;

    void SetUp() override
    {
        TradePageFixture::SetUp();
        if (HasFatalFailure())
            return;
        ordertest::useChinese();
        startTrade(peer::AlgoModes::email());
        settle();
        m_window.resize(1300, 420);
        m_window.show();
    }
    void TearDown() override
    {
        delete m_page;
        TradePageFixture::TearDown();
    }

    peer::PeerAccount &account()
    {
        return m_peer.state<peer::StateB>().account(peer::AlgoModes::kUserId);
    }

    // The tab as the trade page builds it, after its first load.
    TradeAlgorithmPage *open()
    {
        const int before = m_peer.requestCount(kList);
        m_page = new TradeAlgorithmPage(std::make_unique<TradeAlgorithmLogic>(kScrollMs),
                                        &m_window);
        m_page->resize(m_window.size());
        m_page->show();
        loaded(before);
        return m_page;
    }
    // Waits for one more list load answered and drawn.
    void loaded(int before)
    {
        answered(kList, before + 1);
        logic()->flushUpdates();
    }

    TradeAlgorithmLogic *logic() const { return m_page->logic(); }
    const TradeAlgorithmState &state() const { return logic()->state(); }

    // The body of the last list request, without the common fields.
    QJsonObject lastListBody() const
    {
        QJsonObject body = m_peer.lastRequest(kList).json;
        QJsonObject own;
        if (body.contains("algoType"))
            own.insert("algoType", body.value("algoType"));
        return own;
    }

    void chooseType(int type)
    {
        RadioListTileSuper *radio = m_page->typeButton(type);
        QTest::mouseClick(radio, Qt::LeftButton, {}, radio->rect().center());
        settle();
        logic()->flushUpdates();
    }
    // The row's index of the first row whose "id" is `id`.
    int rowOf(qint64 id) const
    {
        for (int i = 0; i < state().algoList.size(); ++i)
            if (state().algoList.at(i)->id == id)
                return i;
        return -1;
    }
    // The row's index of the first row the server sent without `key` ("id", "uid" or
    // "innerCode"), as the list shows it (newest first).
    int rowWithout(const char *key) const
    {
        const QLatin1String k(key);
        for (int i = 0; i < state().algoList.size(); ++i) {
            const auto &row = *state().algoList.at(i);
            if ((k == QLatin1String("id") && !row.id) || (k == QLatin1String("uid") && !row.uid)
                || (k == QLatin1String("innerCode") && row.innerCode.isEmpty()))
                return i;
        }
        return -1;
    }
    QWidget *row(int i) const { return m_page->rows().value(i); }
    // Presses a row away from its links, where the user would.
    void clickRow(int i)
    {
        QWidget *r = row(i);
        const QPoint at(20, r->height() / 2);
        QWidget *target = r->childAt(at) ? r->childAt(at) : r;
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(r, at));
        logic()->flushUpdates();
    }
    QStringList linksOf(int i) const
    {
        QStringList out;
        for (QPushButton *b : row(i)->findChildren<QPushButton *>())
            out << b->text();
        return out;
    }
    void clickLink(int i, const char *name)
    {
        auto *link = row(i)->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_TRUE(link) << name;
        QTest::mouseClick(link, Qt::LeftButton);
        testsupport::drainEvents();
    }
    void key(Qt::Key k)
    {
        QTest::keyClick(m_page, k);
        logic()->flushUpdates();
    }

    TradeAlgorithmPage *m_page = nullptr;
};
