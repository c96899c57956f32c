/*
 * Checks the currency exchange dialog, from the figure it shows to the request the peer receives.
 * The first test takes the formatting of the available principal alone; the others set the
 * principals in the main state, open the dialog, choose a currency, type an amount and press
 * submit. Toasts, the dialog count and the peer's request count then tell whether the press was
 * refused, sent or answered with an error. The principals have to be set before the currency is
 * chosen, because the figure is read at that moment.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "dialog/mine/choose_box_page.h"
#include "caption_fit.h"
#include "utils/translation/messages.h"
#include "dialog/mine/exchange_page.h"
#include "pages/mine/mine_fixture.h"
#include "peer_fault.h"
#include "services/api/trade_submit_api.h"
#include "widgets/my_alert_field_page.h"
#include "widgets/radio_list_tile_super.h"

namespace {

using testsupport::drainEvents;
using testsupport::waitUntil;

TEST(ExchangeFigureTest, AvailableFigureIsCutToCentsNeverRounded)
{
    // Cutting goes toward zero: 1234.567 gives 1,234.56 and -0.001 gives 0.00 without a minus
    // sign, while -0.01 is kept. The product 19.99 × 100 comes out just under 1999, so plain
    // cutting would show 19.98; the expected 19.99 rules that out. NaN is shown as zero.
    const struct
    {
        double fycash;
        const char *shown;
    } cases[] = {
        { 19.99, "19.99" }, // as a double 19.99 × 100 is just below 1999
        { 0.29, "0.29" },   { 8.2, "8.20" },         { 1234.567, "1,234.56" },
        { 0.999, "0.99" },  { 0, "0.00" },           { -0.01, "-0.01" },
        { -0.001, "0.00" }, { 1e6, "1,000,000.00" }, { NAN, "0.00" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExchangeLogic::availableFigure(c.fycash), QString::fromLatin1(c.shown))
            << c.fycash;
}

class ExchangeTest : public MineFixture
{
protected:
    void SetUp() override
    {
        MineFixture::SetUp();
        m_main = startAs(kDemo);
        m_window.show();
    }

    // The session's available principals.
    void setAvailable(double hkd, std::optional<double> cnh)
    {
        // The records must exist already, since just their fycash is written. Passing no CNH value
        // removes that record, so a later call with a value would need it back first.
        MainState &s = m_main->state();
        s.hkdUnitAsset->fycash = hkd;
        if (cnh)
            s.cnhUnitAsset->fycash = *cnh;
        else
            s.cnhUnitAsset.reset();
    }

    // Value 0 is HKD and 1 is CNH, the currency given away. The pending redraw is flushed so that
    // the caller can read the labels straight after the tap.
    void choose(ExchangePage *page, int value)
    {
        RadioListTileSuper *tile = page->tile(value)->tile();
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->markRect().center());
        page->logic()->flushUpdates();
    }

    // Adds to what the field holds and does not replace it; an empty text types nothing.
    void type(MyAlertFieldPage *field, const QString &text)
    {
        field->controller()->setFocus();
        QTest::keyClicks(field->controller(), text);
        drainEvents();
    }

    int sent() const { return m_peer.requestCount(TradeSubmitApi::exchangePath); }

    MainLogic *m_main = nullptr;
};

TEST_F(ExchangeTest, EachRefusalShowsItsToastAndSendsNothing)
{
    // The rows follow the order of the checks: currency, amount present, amount above zero,
    // principal, limit. A negative principal has its own toast, while a principal of exactly 0
    // falls under the limit.
    const struct
    {
        std::optional<int> currency;
        double available;
        const char *amount;
        QString toast;
    } cases[] = {
        { std::nullopt, 100, "", "请选择换出币种!" },
        { std::nullopt, 100, "5", "请选择换出币种!" },
        { 0, 100, "", "请输入换汇换出" },
        { 0, 100, "0", "换汇换出需大于0!" },
        { 0, 100, "0.00", "换汇换出需大于0!" },
        { 0, -0.01, "1", "可用本金不足!" },
        { 0, 0, "0.01", "请输入不超过可用本金的金额!" },
        { 1, 19.99, "20", "请输入不超过可用本金的金额!" },
        { 0, 1234.567, "1234.57", "请输入不超过可用本金的金额!" },
    };
    for (const auto &c : cases) {
        setAvailable(c.available, c.available);
        ExchangePage *page = ExchangePage::open();
        if (c.currency)
            choose(page, *c.currency);
        type(page->amountField(), QString::fromLatin1(c.amount));
        // Cleared just before the press, so the comparison below sees the toasts of this submit
        // and demands exactly one.
        m_toasts.clear();
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        drainEvents();
        EXPECT_EQ(m_toasts, QStringList { c.toast }) << c.amount << " of " << c.available;
        EXPECT_EQ(m_overlay->dialogCount(), 1) << "the dialog stays";
        // Each case closes its dialog, otherwise the next one would count two.
        page->logic()->closeDialog();
        drainEvents();
    }
    EXPECT_EQ(sent(), 0);
}

TEST_F(ExchangeTest, ChoosingACurrencyShowsItsFigureOnce)
{
    setAvailable(1234.567, std::nullopt);
    ExchangePage *page = ExchangePage::open();
    EXPECT_TRUE(page->availableLabel()->text().isEmpty());
    EXPECT_TRUE(page->inCurrencyLabel()->text().isEmpty());
    choose(page, 0);
    EXPECT_EQ(page->availableLabel()->text(), "1,234.56");
    // The label names the currency received, which is the opposite of the one chosen.
    EXPECT_EQ(page->inCurrencyLabel()->text(), "CNH");
    EXPECT_TRUE(page->tile(0)->tile()->isChecked());
    choose(page, 1);
    EXPECT_EQ(page->availableLabel()->text(), "0.00") << "no CNH record";
    EXPECT_EQ(page->inCurrencyLabel()->text(), "HKD");
    // The figure is read at the choice, not followed.
    m_main->state().hkdUnitAsset->fycash = 5;
    EXPECT_EQ(page->availableLabel()->text(), "0.00");
    // Choosing HKD again reads the principal afresh and picks up the 5 set above.
    choose(page, 0);
    EXPECT_EQ(page->availableLabel()->text(), "5.00");
}

TEST_F(ExchangeTest, OnePressSendsOneRequestWithTheAmountAsTextAndCloses)
{
    setAvailable(100, 19.99);
    ExchangePage *page = ExchangePage::open();
    choose(page, 1);
    // The amount equals the whole principal, so this also shows that the limit itself is allowed.
    type(page->amountField(), "19.99");
    // Inserted directly, because key clicks carry Latin-1 only.
    page->remarkField()->controller()->insert(QStringLiteral("换给港币"));
    ASSERT_EQ(sent(), 0);
    // Enter in the field and the button while the request is in flight: still one request.
    QTest::keyClick(page->remarkField()->controller(), Qt::Key_Return);
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains(QStringLiteral("提交成功")); }));
    drainEvents();
    EXPECT_EQ(sent(), 1);
    // Compared with a text value: a JSON number 19.99 would not be equal to it.
    EXPECT_EQ(m_peer.lastRequest(TradeSubmitApi::exchangePath).json.value("amount"),
              QJsonValue("19.99"));
    const QList<QJsonObject> &filed
        = m_peer.state<peer::StateB>().account(stateA().userByEmail(kDemo)->id).exchanges;
    ASSERT_EQ(filed.size(), 1);
    EXPECT_EQ(filed.at(0).value("currency"), "CNH");
    EXPECT_EQ(filed.at(0).value("remark"), QStringLiteral("换给港币"));
    EXPECT_EQ(m_overlay->dialogCount(), 0);
    // A successful exchange takes the logic out of the registry along with the dialog.
    EXPECT_EQ(kit::Registry::instance().find<ExchangeLogic>(), nullptr);
}

TEST_F(ExchangeTest, TypedAmountGetsSeparatorsAndIsSentWithout)
{
    setAvailable(50000, 0);
    ExchangePage *page = ExchangePage::open();
    choose(page, 0);
    type(page->amountField(), "12345.6");
    page->logic()->flushUpdates();
    EXPECT_EQ(page->amountField()->text(), "12,345.6");
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return sent() == 1; }));
    const QByteArray body = m_peer.lastRequest(TradeSubmitApi::exchangePath).body;
    // Looks at the raw body, which shows the key order and the quotes around the amount. An empty
    // remark is sent as empty text and not left out.
    EXPECT_TRUE(body.contains(R"("currency":"HKD","amount":"12345.6","remark":"")")) << body.data();
}

TEST_F(ExchangeTest, ARefusedRequestKeepsTheDialogAndItsInputs)
{
    setAvailable(100, 0);
    m_peer.injectFault(TradeSubmitApi::exchangePath,
                       PeerFault::errorEnvelope(QStringLiteral("1"), QStringLiteral("暂停换汇")));
    ExchangePage *page = ExchangePage::open();
    choose(page, 0);
    type(page->amountField(), "50");
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_toasts.contains(QStringLiteral("暂停换汇")); }));
    drainEvents();
    EXPECT_EQ(m_overlay->dialogCount(), 1);
    EXPECT_EQ(page->amountField()->text(), "50");
    EXPECT_EQ(page->availableLabel()->text(), "100.00");
    // The form takes a new press once the answer came.
    QTest::mouseClick(page->submitButton(), Qt::LeftButton);
    // The second request shows that the block on repeated presses, in force while a request is
    // under way, is lifted by an error answer too.
    ASSERT_TRUE(waitUntil([&] { return sent() == 2; }));
}

// In either language, with a currency chosen so that its figure stands after its caption, no
// caption, figure or button of the form is cut or runs into its neighbour.
TEST_F(ExchangeTest, EveryTextReadsWholeInBothLanguages)
{
    // Long figures make the texts wide, which puts the layout to a harder test than small amounts
    // would.
    setAvailable(9876543.21, 1234567.89);
    for (const bool english : { false, true }) {
        // The language is switched before the dialog opens, so the form is built with the new
        // texts.
        Messages::instance()->switchLanguage(english);
        drainEvents();
        ExchangePage *page = ExchangePage::open();
        choose(page, 0);
        drainEvents();
        const QStringList cut = testsupport::cutTexts(page);
        EXPECT_TRUE(cut.isEmpty())
            << (english ? "en_US: " : "zh_CN: ") << cut.join(QLatin1Char('\n')).toStdString();
        m_overlay->closeAll();
        drainEvents();
    }
    // The language belongs to a shared instance that outlives this test, so it is set back for the
    // tests that follow.
    Messages::instance()->switchLanguage(false);
}

} // namespace
