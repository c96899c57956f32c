// The personal card view against the test peer: the area request (none for an other-bank
// card), the country by id with the mainland as default, province and city by value, a failed
// area list, and a fresh controller on every opening.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>

#include "pages/mine/bank_card/bank_card_fixture.h"
#include "dialog/mine/bank_card/card_check_pop_page.h"
#include "widgets/cross_button.h"
#include "widgets/field_disable_page.h"

namespace {

using Button = MyCardOperatePage::Button;

// Opens the card view from the list and reads its rows. The user's three cards take different
// routes: the first has no country, the second is of the other bank, the third has a country id
// and a city no list contains. view() selects, presses Check and, if areas are asked for, waits
// for their reply, so the rows are final when it returns. CardCheckState runs the same two steps
// without page or peer: stateFor makes the first state and the id to query from card and
// countries, then applyAreas fills in province and city.
class CardCheckViewTest : public BankCardFixture
{
protected:
    // Selects row `index`, presses "查看" and waits for the area reply when one is asked for.
    CardCheckPopPage *view(int index, bool asksAreas)
    {
        // Counted before the click, since the view sends its request on opening.
        const int before = m_peer.requestCount(kAreas);
        QTest::mouseClick(m_page->list()->row(index), Qt::LeftButton);
        press(Button::Check);
        auto *page = qobject_cast<CardCheckPopPage *>(m_page->lastDialog());
        // Without a view there is nothing to wait for; the null goes back to the caller, whose
        // ASSERT reports it. Waiting with asksAreas false would only run into the time limit.
        if (page && asksAreas) {
            answered(kAreas, before + 1);
            page->logic()->flushUpdates();
        }
        return page;
    }
    static QString value(CardCheckPopPage *page, const char *row)
    {
        return page->row(QString::fromLatin1(row))->value();
    }
    static bool shown(CardCheckPopPage *page, const char *row)
    {
        // Relative to the page, so it tells whether the view itself has hidden the row.
        return page->row(QString::fromLatin1(row))->isVisibleTo(page);
    }
};

TEST_F(CardCheckViewTest, CardWithoutCountryIsOfTheMainlandAndShowsItsOwnCity)
{
    openAs(Modes::email);
    CardCheckPopPage *page = view(0, true);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width(), 360);
    EXPECT_EQ(m_peer.lastRequest(kAreas).json.value("id"), QJsonValue("1"))
        << "the id goes as a decimal text";
    // Here the card number stands in full, unlike in the list, where the same card shows only
    // 1137.
    const std::pair<const char *, const char *> rows[] = {
        { "nameRow", "卡片样本" },
        { "cardRow",
          "62258812345"
          "1137" },
        { "bankRow", "招商银行" },
        { "countryRow", "中国大陆" },
        { "provinceRow", "广东省" },
        { "cityRow", "深圳市" },
        { "branchRow", "深圳科技园支行" },
    };
    // Visibility and text are checked separately, because a hidden row can still hold a value.
    for (const auto &[row, text] : rows) {
        EXPECT_TRUE(shown(page, row)) << row;
        EXPECT_EQ(value(page, row), QString::fromUtf8(text)) << row;
    }
    EXPECT_FALSE(page->detailsBox()->isVisibleTo(page));
    EXPECT_EQ(page->row("countryRow")->valueBox()->height(), 30);
    EXPECT_EQ(page->row("cityRow")->valueBox()->height(), 28);
}

TEST_F(CardCheckViewTest, OtherBankCardShowsItsDetailsAndAsksNothing)
{
    openAs(Modes::email);
    CardCheckPopPage *page = view(1, false);
    ASSERT_NE(page, nullptr);
    // That no request is sent cannot be waited for, so this leaves time for a wrong one to reach
    // the peer before the count is read.
    testsupport::pause(200);
    EXPECT_EQ(m_peer.requestCount(kAreas), 0);
    for (const char *row : { "countryRow", "provinceRow", "cityRow", "branchRow" })
        EXPECT_FALSE(shown(page, row)) << row;
    EXPECT_TRUE(shown(page, "bankRow"));
    EXPECT_EQ(value(page, "bankRow"), "其他银行");
    ASSERT_TRUE(page->detailsBox()->isVisibleTo(page));
    EXPECT_TRUE(page->detailsBox()->isReadOnly());
    EXPECT_EQ(page->detailsBox()->size(), QSize(220, 150));
    // Only the first two lines are compared; the box may hold more below them.
    EXPECT_TRUE(page->detailsBox()->toPlainText().startsWith("香港其他银行\n皇后大道中1号"));
}

TEST_F(CardCheckViewTest, CountryByIdAndUnlistedCityLeaveTheirLinesEmpty)
{
    openAs(Modes::email);
    CardCheckPopPage *page = view(2, true); // country 86, city 440999
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(m_peer.lastRequest(kAreas).json.value("id"), QJsonValue("86"));
    EXPECT_EQ(value(page, "countryRow"), "中国");
    // The province is still found although the city is not: each is looked up by itself and one
    // failing does not clear the other.
    EXPECT_EQ(value(page, "provinceRow"), "广东省");
    EXPECT_EQ(value(page, "cityRow"), "") << "no listed city has the card's value";
}

TEST(CardCheckState, CountryAndAreaRules)
{
    // The only country in the list given to stateFor, so any other id has no name to show.
    LoadCountryType china;
    china.id = 86;
    china.name = QStringLiteral("中国");
    MyBankCardState cards;
    cards.realName = QStringLiteral("某人");
    BankCardListModel card;
    card.province = QStringLiteral("440000");
    card.city = QStringLiteral("440100");
    // An empty country falls back to id 1 and the mainland's name without a list entry. "3" is a
    // valid id, so it is queried, but it is not listed and the name stays empty. "abc" and "86.5"
    // are not whole numbers and give id 0.
    const struct
    {
        const char *country;
        qint64 queryId;
        const char *name;
    } cases[] = {
        { "86", 86, "中国" }, { "", 1, "中国大陆" }, { "3", 3, "" },
        { "abc", 0, "" },     { "86.5", 0, "" },
    };
    for (const auto &c : cases) {
        card.country = QString::fromUtf8(c.country);
        cards.selectCard = card;
        const CardCheckPopState s = CardCheckPopLogic::stateFor(cards, { china });
        EXPECT_EQ(s.queryId, c.queryId) << c.country;
        EXPECT_EQ(s.country, QString::fromUtf8(c.name)) << c.country;
        EXPECT_EQ(s.realName, "某人");
    }

    // Province by value; of its cities the card's own.
    cards.selectCard->country = QStringLiteral("86");
    CardCheckPopLogic logic(CardCheckPopLogic::stateFor(cards, { china }));
    // Put first and without cities, so that taking the first province instead of the matching one
    // would fail.
    ProvinceModel other { QStringLiteral("重庆市"), 500000, {} };
    // The card holds "440000" and "440100" as text, the list holds numbers. The matching city is
    // the second one, so taking the first would give the wrong name.
    ProvinceModel guangdong { QStringLiteral("广东省"),
                              440000,
                              { { QStringLiteral("深圳市"), 440300 },
                                { QStringLiteral("广州市"), 440100 } } };
    logic.applyAreas({ other, guangdong });
    EXPECT_EQ(logic.state().province, "广东省");
    EXPECT_EQ(logic.state().city, "广州市");
    // A new controller, so nothing found by the one above can show through. 500000 does not match
    // the card's 440000, and without a province there is no city either.
    CardCheckPopLogic none(CardCheckPopLogic::stateFor(cards, { china }));
    none.applyAreas({ other });
    EXPECT_EQ(none.state().province, "");
    EXPECT_EQ(none.state().city, "");
}

TEST_F(CardCheckViewTest, FailedAreaListToastsAndLeavesTheLinesEmpty)
{
    openAs(Modes::email);
    // Tells the peer to fail the area list; the answer is awaited so that this is in force before
    // the view asks.
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(m_peer.httpBaseUrl() + "PeerControl/bankAreaFailure"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *reply = network.post(request, QByteArray(R"({"times":1})"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }));
    reply->deleteLater();

    CardCheckPopPage *page = view(0, true);
    ASSERT_NE(page, nullptr);
    // Waited for separately, as the toast may come after view() has seen the peer answer.
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_toasts.contains("地区列表暂不可用"); }));
    EXPECT_EQ(value(page, "provinceRow"), "");
    EXPECT_EQ(value(page, "cityRow"), "");
    // The country comes from the card and the country list, so it does not suffer from the failed
    // request.
    EXPECT_EQ(value(page, "countryRow"), "中国大陆");
    EXPECT_EQ(m_overlay->topDialog(), page) << "the view stays open";
}

TEST_F(CardCheckViewTest, EveryOpeningStartsAfresh)
{
    openAs(Modes::email);
    CardCheckPopPage *first = view(0, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(kit::Registry::instance().find<CardCheckPopLogic>(), first->logic());
    // The close icon removes the controller and closes the view.
    QTest::mouseClick(first->findChild<CrossButton *>(), Qt::LeftButton);
    // Lets the closing run to its end before registry and overlay are read. The first view is not
    // touched after this.
    testsupport::drainEvents();
    EXPECT_EQ(kit::Registry::instance().find<CardCheckPopLogic>(), nullptr);
    EXPECT_EQ(m_overlay->dialogCount(), 0);

    // A different card from the first opening, so a country or city left over from that one would
    // be seen.
    CardCheckPopPage *second = view(2, true);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(value(second, "bankRow"), "中国银行（香港）");
    EXPECT_EQ(value(second, "countryRow"), "中国");
    EXPECT_EQ(value(second, "cityRow"), "");
}

} // namespace
