// The detail dialog and the two stop confirmations of the algorithmic-order tab against the
// test peer: what the detail shows for each kind of row, one stop request per confirmation with
// the dialog gone before the answer, the reload after a stop and the toast of a refusal.
#include <QLabel>
#include <QPointer>

#include "algo_fixture.h"
#include "common/color/qx_color_config.h"
#include "pages/trade/algo/detail/trade_algorithm_detail_page.h"
#include "pages/trade/algo/view/trade_algorithm_over.h"
#include "pages/trade/algo/view/trade_over_and_revocation.h"
#include "peer_fault.h"
#include "utils/http/http_manager.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/cross_button.h"

namespace {

// Opens dialogs through the row links with simulated mouse clicks, or builds detail pages
// directly, and checks the outcome on both sides: the widgets and toasts the user gets, and the
// requests and order rows the peer holds. open() has to come first, since the helpers for rows,
// state and logic go through the page it creates. Request counts are read before an action and
// compared afterwards, so a repeated or missing request shows up as a wrong difference. Injected
// faults hold back, refuse or cut off an answer, which exposes the moments between a confirmation,
// its answer and the reload.
class AlgoDialogs : public AlgoFixture
{
protected:
    // The search covers hidden children too, so a null result means the dialog is destroyed or
    // detached from the window, not merely out of sight.
    TradeAlgorithmOver *confirmation() const { return m_window.findChild<TradeAlgorithmOver *>(); }
    // Needs an open dialog that has the named button. Unlike clickLink() it does not drain events,
    // so callers do that, or wait for an answer, before they look at the result.
    void press(QWidget *dialog, const char *button)
    {
        QTest::mouseClick(dialog->findChild<QPushButton *>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }
    // A negative index means the latest stop request: after three requests, -1 reads index 2. Just
    // the two fields are copied, so a test can compare the whole object without the common fields.
    QJsonObject stopBody(int i = -1) const
    {
        const auto all = m_peer.requestsTo(kStop);
        const QJsonObject json = all.value(i < 0 ? all.size() - 1 : i).json;
        return QJsonObject { { "stopType", json.value("stopType") }, { "id", json.value("id") } };
    }
    // Rows lacking "id" or "uid" are passed over because callers dereference both optionals. It
    // also keeps the result apart from the row that rowWithout("id") finds. Returns -1 if no row
    // fits.
    int rowWithStatus(const QString &status) const
    {
        for (int i = 0; i < state().algoList.size(); ++i)
            if (state().algoList.at(i)->status == status && state().algoList.at(i)->id
                && state().algoList.at(i)->uid)
                return i;
        return -1;
    }
    // Reads the peer's own orders, not the client's list, so it shows what a stop really did on
    // the server. The statuses come in the order the account stores its orders, which the expected
    // lists rely on.
    QList<QString> childStatuses(qint64 uid)
    {
        QList<QString> out;
        for (const peer::PeerOrder &o : account().orders)
            if (o.algoId == uid)
                out << o.row.value("status").toString();
        return out;
    }
};

TEST_F(AlgoDialogs, DetailShowsTriggerRowsOnlyForTriggerOrders)
{
    open();
    struct Case
    {
        const char *what;
        std::function<bool(const TradeAlgorithmDetail &)> pick;
        // Rows on each side of the dialog: seven normally, eight for a trigger order, which adds
        // the condition on the left and the price on the right.
        int rows;
        QString shares; // the parent's quantity, as 股数 shows it
    };
    const QList<Case> cases {
        { "TWAP", [](const TradeAlgorithmDetail &d) { return d.algoName == QStringLiteral("TWAP"); }, 7,
          "5,000" },
        { "Trigger", [](const TradeAlgorithmDetail &d) { return d.algoName == QStringLiteral("Trigger"); },
          8, "100" },
        { "no algoName", [](const TradeAlgorithmDetail &d) { return !d.algoName; }, 7, "5,000" },
    };
    for (const Case &c : cases) {
        // Takes the first row that matches, so the expected share count belongs to the first row
        // of that kind in the list.
        const auto it = std::find_if(state().algoList.begin(), state().algoList.end(),
                                     [&](const auto &row) { return c.pick(*row); });
        ASSERT_NE(it, state().algoList.end()) << c.what;
        // Built directly with the window as parent and not through the overlay, so the test
        // deletes it itself at the end of the round.
        auto *detail = new TradeAlgorithmDetailPage(**it, &m_window);
        const bool trigger = c.rows == 8;
        EXPECT_EQ(detail->leftKeys().size(), c.rows) << c.what;
        EXPECT_EQ(detail->rightKeys().size(), c.rows) << c.what;
        EXPECT_EQ(detail->leftKeys().contains("触发条件"), trigger) << c.what;
        EXPECT_EQ(detail->rightKeys().contains("触发价格"), trigger) << c.what;
        // The extra trigger row must be inserted above the submit time, which stays last in both
        // layouts.
        EXPECT_EQ(detail->leftKeys().last(), QStringLiteral("提交时间"));
        if (trigger) {
            EXPECT_EQ(detail->valueOf("触发条件")->text(), QStringLiteral(">="));
            EXPECT_FALSE(detail->valueOf("触发价格")->text().isEmpty());
        }
        EXPECT_EQ(detail->valueOf("股数")->text(), c.shares) << c.what;
        EXPECT_EQ(detail->width(), 600);
        // The two sides stay level row by row, however tall a row of either side is.
        detail->QWidget::show();
        // Layout runs in the event loop; without this the positions read below would not be final.
        testsupport::drainEvents();
        for (int row = 0; row < c.rows; ++row) {
            // A label's parent is the widget of its whole row. Both sides are mapped into the
            // dialog's coordinates, since each y is otherwise relative to a different parent.
            const QWidget *left = detail->labelOf(detail->leftKeys().at(row))->parentWidget();
            const QWidget *right = detail->labelOf(detail->rightKeys().at(row))->parentWidget();
            EXPECT_EQ(left->mapTo(detail, QPoint()).y(), right->mapTo(detail, QPoint()).y())
                << c.what << " row " << row;
        }
        delete detail;
    }
}

TEST_F(AlgoDialogs, DetailColoursTheDirectionAndShowsAMissingIdAsZero)
{
    open();
    // "id" and "algoName" are left unset here, which the checks for "0" and for an empty algorithm
    // type depend on.
    TradeAlgorithmDetail buy;
    buy.tradeTypeName = QStringLiteral("买");
    buy.num = QStringLiteral("100000");
    TradeAlgorithmDetail sell = buy;
    sell.tradeTypeName = QStringLiteral("卖");
    // Does not fit in 32 bits: cut to 32 it would read 410065409, so the text check below also
    // proves the full width is kept.
    sell.id = 9000000001LL;

    auto *b = new TradeAlgorithmDetailPage(buy, &m_window);
    EXPECT_EQ(b->valueOf("编号")->text(), QStringLiteral("0"));
    EXPECT_EQ(b->valueOf("方向")->palette().color(QPalette::WindowText), QxColorConfig().color20);
    EXPECT_EQ(b->valueOf("算法类型")->text(), QString());
    auto *s = new TradeAlgorithmDetailPage(sell, &m_window);
    EXPECT_EQ(s->valueOf("编号")->text(), QStringLiteral("9000000001"));
    EXPECT_EQ(s->valueOf("方向")->palette().color(QPalette::WindowText), QColor(0xFF27BB81));
    // One colon after "股数", whose table value already ends in one.
    const auto labels = s->findChildren<QLabel *>();
    // Counts by prefix, so a second label for the same caption would be noticed as well as a wrong
    // ending.
    const auto shares = std::count_if(labels.begin(), labels.end(), [](QLabel *l) {
        return l->text().startsWith(QStringLiteral("股数"));
    });
    EXPECT_EQ(shares, 1);
    for (QLabel *l : labels) {
        if (l->text().startsWith(QStringLiteral("股数"))) {
            EXPECT_EQ(l->text(), QStringLiteral("股数:"));
        }
    }
    delete b;
    delete s;
    // A server answering in English: "Buy" takes the rise colour, "Sell" stays green.
    for (const auto &[word, colour] : { std::pair { "Buy", QxColorConfig().color20 },
                                        std::pair { "Sell", QColor(0xFF27BB81) } }) {
        TradeAlgorithmDetail english = buy;
        english.tradeTypeName = QString::fromLatin1(word);
        // Lives on the stack, so it is destroyed at the end of each round, before the window that
        // is its parent could delete it.
        TradeAlgorithmDetailPage page(english, &m_window);
        EXPECT_EQ(page.valueOf("方向")->palette().color(QPalette::WindowText), colour) << word;
    }
}

TEST_F(AlgoDialogs, DetailOpensOverTheWindowAndItsCloseIconRemovesItsController)
{
    open();
    clickLink(0, "detailLink");
    auto *detail = m_window.findChild<TradeAlgorithmDetailPage *>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(m_overlay->dialogCount(), 1);
    // Compares pointers: the registered controller has to be this dialog's own, not one left from
    // an earlier detail.
    EXPECT_EQ(kit::Registry::instance().find<TradeAlgorithmDetailLogic>(), detail->logic());
    QTest::mouseClick(detail->findChild<BaseDialogTitleBar *>()->findChild<CrossButton *>(),
                      Qt::LeftButton);
    // The dialog's removal is completed by the event loop, so both checks below come after
    // draining.
    testsupport::drainEvents();
    EXPECT_EQ(m_overlay->dialogCount(), 0);
    EXPECT_EQ(kit::Registry::instance().find<TradeAlgorithmDetailLogic>(), nullptr);
}

TEST_F(AlgoDialogs, EachStopIsSentOnceClosesAtOnceAndReloadsWithTheTypeChosen)
{
    struct Case
    {
        const char *link;
        int stopType;
        QString title;
        QString text;
        QStringList children; // the parent's child orders afterwards
    };
    // The child statuses tell the two stops apart: the first child ends as "7" either way, while
    // the second ends as "1" after a plain stop and as "8" when its order is cancelled too.
    const QList<Case> cases {
        { "terminateLink", 1, "终止",
          "终止后,将停止新订单的委托,但已委托订单不撤销，确定要终止吗?", { "7", "1" } },
        { "terminateAndCancelLink", 2, "终止并撤单",
          "终止并撤单后,将停止新订单的委托,并撤销尚未成交的订单,确定要终止吗?", { "7", "8" } },
    };
    // Copied before any stop, because the peer changes its own orders when it handles one. Each
    // round starts from these copies.
    const QJsonArray parents = account().algoOrders;
    const QList<peer::PeerOrder> orders = account().orders;
    open();
    chooseType(2); // VWAP: the reload after a stop asks for it again
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link);
        // Each case stops the same running parent.
        account().algoOrders = parents;
        account().orders = orders;
        // Restoring the peer's data does not reach the client by itself; the list has to be loaded
        // again before the row reads as status "2".
        const int reloads = m_peer.requestCount(kList);
        logic()->refreshList();
        loaded(reloads);
        m_toasts.clear();
        const int i = rowWithStatus("2");
        ASSERT_GE(i, 0);
        const auto row = state().algoList.at(i);
        // Makes sure the parent has children, so the later comparison says something about them.
        ASSERT_FALSE(childStatuses(*row->uid).isEmpty());
        clickLink(i, c.link);
        TradeAlgorithmOver *dialog = confirmation();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->title(), c.title);
        EXPECT_EQ(dialog->text(), c.text);
        EXPECT_EQ(dialog->width(), 350);

        // Holds the answer back, so the checks after the clicks run while the stop is still in
        // flight.
        m_peer.injectFault(kStop, PeerFault::delay(300));
        const int stops = m_peer.requestCount(kStop);
        const int lists = m_peer.requestCount(kList);
        QPushButton *ok = dialog->findChild<QPushButton *>("confirmButton");
        QTest::mouseClick(ok, Qt::LeftButton);
        QTest::mouseClick(ok, Qt::LeftButton); // a second press before the dialog is gone
        testsupport::drainEvents();
        EXPECT_EQ(confirmation(), nullptr) << "closed before the answer";
        EXPECT_EQ(m_peer.requestCount(kList), lists);
        EXPECT_TRUE(m_overlay->isLoading());

        // The reload starts only after the stop is answered, so once it has arrived the number of
        // stop requests can be judged.
        loaded(lists);
        EXPECT_EQ(m_peer.requestCount(kStop), stops + 1);
        EXPECT_EQ(stopBody(), (QJsonObject { { "stopType", c.stopType }, { "id", *row->id } }));
        EXPECT_EQ(lastListBody(), (QJsonObject { { "algoType", 2 } }));
        EXPECT_EQ(childStatuses(*row->uid), c.children);
        // Uses the old index on the reloaded list: the stopped order is expected to keep its
        // place, with the new status.
        EXPECT_EQ(state().algoList.at(i)->status, QStringLiteral("4"));
        EXPECT_TRUE(m_toasts.isEmpty()) << m_toasts.join('|').toStdString();
    }
}

TEST_F(AlgoDialogs, ARefusedStopToastsItsMessageAndDoesNotReload)
{
    open();
    struct Case
    {
        const char *what;
        // Row and fault are functions so that each takes effect in its own round, right before the
        // click, and not while the table is built.
        std::function<int()> row;
        std::function<void()> fault;
        QJsonValue id;
        QString toast;
    };
    const int noId = rowWithout("id");
    ASSERT_GE(noId, 0);
    // Status "1" offers the terminate link, which the click below needs.
    ASSERT_EQ(state().algoList.at(noId)->status, QStringLiteral("1"));
    const int running = rowWithStatus("1");
    const QList<Case> cases {
        { "refused by the server", [&] { return running; },
          [&] { m_peer.injectFault(kStop, PeerFault::errorEnvelope("1", "终止失败")); },
          *state().algoList.at(running)->id, "终止失败" },
        { "a row without id", [&] { return noId; }, [] {}, QJsonValue::Null,
          "参数错误：id 应为 integer" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_toasts.clear();
        c.fault();
        clickLink(c.row(), "terminateLink");
        const int lists = m_peer.requestCount(kList);
        const int stops = m_peer.requestCount(kStop);
        press(confirmation(), "confirmButton");
        // Waits for the stop itself, not for a list load as the other tests do, because a refusal
        // starts none.
        answered(kStop, stops + 1);
        // For the row without an id the request must carry the key with null; an absent key would
        // read as Undefined and fail the comparison.
        EXPECT_EQ(stopBody().value("id"), c.id);
        EXPECT_EQ(m_toasts, QStringList { c.toast });
        EXPECT_EQ(m_peer.requestCount(kList), lists) << "no reload";
    }
}

TEST_F(AlgoDialogs, ALostAnswerIsUnknownAndNoStopStartsUntilTheReloadShowsTheList)
{
    open();
    const int running = rowWithStatus("2");
    ASSERT_GE(running, 0);
    m_toasts.clear();
    // The server stops the order and the connection drops before its answer; the reload
    // that follows arrives late.
    HttpManager::getInstance()->dropConnections();
    m_peer.injectFault(kStop, PeerFault::actThenClose(), -1);
    m_peer.injectFault(kList, PeerFault::delay(500), 1);
    // Both halves of the test count from here: one stop after the lost answer, two at the end.
    const int stops = m_peer.requestCount(kStop);
    const int lists = m_peer.requestCount(kList);
    clickLink(running, "terminateLink");
    // The first press may already destroy the dialog; the guarded pointer then turns null and the
    // second press is skipped.
    QPointer<QPushButton> ok = confirmation()->findChild<QPushButton *>("confirmButton");
    QTest::mouseClick(ok, Qt::LeftButton);
    if (ok && ok->isVisible())
        QTest::mouseClick(ok, Qt::LeftButton);
    const QString unknown = QStringLiteral("请求结果未知，请核对记录后再操作");
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_toasts.contains(unknown); }));
    // Told, but the list still shows the order running: a stop confirmed now starts nothing.
    clickLink(running, "terminateAndCancelLink");
    // The dialog still opens and can be confirmed, since the row still shows its old links. The
    // block acts on sending.
    press(confirmation(), "confirmButton");
    loaded(lists);
    // The reload, answered late, shows the order stopped.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        // Pending updates are flushed on each poll, so the state is current when read. value()
        // yields null instead of failing if the list is too short at that moment.
        logic()->flushUpdates();
        return state().algoList.value(running) && state().algoList.at(running)->status == "4";
    }));
    // The next stop has to be answered normally, so the connection fault must be gone first.
    m_peer.clearFaults();
    EXPECT_EQ(m_peer.requestCount(kStop), stops + 1) << "never sent twice";
    // One toast in all: the stop that was blocked adds none of its own.
    EXPECT_EQ(m_toasts, QStringList { unknown });

    // Once the list has come, the next stop goes; one in flight still blocks another.
    const int other = rowWithStatus("1");
    ASSERT_GE(other, 0);
    // Keeps the first of the two stops in flight while the second dialog is opened and confirmed.
    m_peer.injectFault(kStop, PeerFault::delay(300));
    const int reloads = m_peer.requestCount(kList);
    for (int press_ = 0; press_ < 2; ++press_) {
        clickLink(other, "terminateLink");
        ASSERT_NE(confirmation(), nullptr);
        press(confirmation(), "confirmButton");
        testsupport::drainEvents();
    }
    loaded(reloads);
    // One stop from the lost answer and one from the two confirmations just made.
    EXPECT_EQ(m_peer.requestCount(kStop), stops + 2);
    EXPECT_EQ(stopBody().value("stopType"), 1);
}

TEST_F(AlgoDialogs, CloseSendsNothingAndATapOutsideKeepsTheConfirmation)
{
    open();
    const int i = rowWithStatus("2");
    for (const char *link : { "terminateLink", "terminateAndCancelLink" }) {
        // Two links times two ways to close, the button and the cross, make four dialogs in turn.
        for (int way = 0; way < 2; ++way) {
            clickLink(i, link);
            TradeAlgorithmOver *dialog = confirmation();
            ASSERT_TRUE(dialog);
            // A press on the mask around it does nothing.
            QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
            testsupport::drainEvents();
            // Compares with the same pointer, so a dialog closed and opened anew would not pass.
            ASSERT_EQ(confirmation(), dialog);
            if (way == 0)
                press(dialog, "closeButton");
            else
                QTest::mouseClick(dialog->findChild<CrossButton *>(), Qt::LeftButton);
            testsupport::drainEvents();
            EXPECT_EQ(confirmation(), nullptr);
        }
    }
    // Gives a request sent by mistake time to reach the peer before the count is read.
    settle();
    EXPECT_EQ(m_peer.requestCount(kStop), 0);
}

} // namespace
