// The money and bank-card forms and the penalty confirmations read whole in both languages:
// opened as the terminal opens them, after the language was switched as the display settings
// switch it, no title, caption, value, button, header or hint is cut, clipped or runs into its
// neighbour.
#include <gtest/gtest.h>

#include "bank_card_modes.h"
#include "caption_fit.h"
#include "dialog/mine/bank_card/card_check_organ_page.h"
#include "dialog/mine/bank_card/card_check_pop_page.h"
#include "dialog/mine/bank_card/card_forms_fixture.h"
#include "dialog/mine/bank_card/email_vef_page.h"
#include "dialog/mine/bank_card/my_card_organ_pop_page.h"
#include "dialog/mine/bank_card/my_card_pop_page.h"
#include "dialog/mine/choose_box_page.h"
#include "dialog/mine/my_transfer_page.h"
#include "dialog/mine/transfer_fx_page.h"
#include "dialog/trade/cash_fx_page.h"
#include "dialog/trade/qx_trade_golden_page.h"
#include "dialog/trade/trade_with_drop_page.h"
#include "widgets/my_alert_button_page.h"

namespace {

using namespace cardformstest;

class FormCaptionsTest;

struct FormCase
{
    const char *name;
    QString email;
    bool isModify;
    // Opens the form and waits for what it loads; the form is then the top dialog.
    std::function<void(FormCaptionsTest &)> open;
};

// Each form is opened twice (once per language): a wait for what it loads counts from the
// opening, or the first opening's answer would meet it.
class FormCaptionsTest : public CardFormsTest, public testing::WithParamInterface<FormCase>
{
public:
    // The fixture's helpers, for the openers of the table.
    using CardFormsTest::click;
    using CardFormsTest::find;
    using CardFormsTest::m_list;
    using CardFormsTest::settle;
    using CardFormsTest::submit;
    using CardFormsTest::topDialog;
    using FundsPeerTest::m_peer;

    // Chooses a currency tile and waits for the figures it asks for.
    void chooseCurrency(const char *name)
    {
        auto *tile = find<ChooseBoxPage>(QString::fromLatin1(name));
        ASSERT_NE(tile, nullptr) << name;
        const int before = m_peer.requestCount(kInterest);
        click(tile->tile());
        settle(kInterest, before + 1);
    }
    // Opens the drop-down of `field` and clicks its row `row`.
    void pick(QWidget *field, int row)
    {
        click(field);
        QWidget *layer = PopToastManager::instance()->currentLayer();
        ASSERT_NE(layer, nullptr);
        const auto rows = layer->findChildren<QLabel *>(QStringLiteral("pickRow"));
        ASSERT_GT(rows.size(), row);
        click(rows.at(row));
    }
    void typeMoney(QLineEdit *field, const char *text)
    {
        ASSERT_NE(field, nullptr);
        field->clear();
        QTest::keyClicks(field, QString::fromLatin1(text));
        testsupport::drainEvents();
    }
};

const FormCase kFormCases[] = {
    { "DepositEntries", QStringLiteral("demo@quorvex.test"), false,
      [](FormCaptionsTest &f) {
          const int entries = f.m_peer.requestCount(kGolden);
          QxTradeGoldenPage::open();
          f.settle(kGolden, entries + 1);
      } },
    { "DepositForm", QStringLiteral("demo@quorvex.test"), false,
      [](FormCaptionsTest &f) {
          const int entries = f.m_peer.requestCount(kGolden);
          const int cards = f.m_peer.requestCount(kCards);
          QxTradeGoldenPage::open();
          f.settle(kGolden, entries + 1);
          f.click(f.find<QWidget>(QStringLiteral("startGoldenButton")));
          f.settle(kCards, cards + 1);
      } },
    { "Withdrawal", QStringLiteral("demo@quorvex.test"), false,
      [](FormCaptionsTest &f) {
          const int cards = f.m_peer.requestCount(kCards);
          TradeWithDropPage *page = TradeWithDropPage::open();
          f.settle(kCards, cards + 1);
          ASSERT_TRUE(testsupport::waitUntil(
              [&] { return page->logic()->state().tradeAccount.has_value(); }));
          // The withdrawable amount stands right after its caption.
          f.chooseCurrency("currencyHKD");
      } },
    { "Transfer", peer::FundsModes::organEmail, false,
      [](FormCaptionsTest &f) {
          const int lists = f.m_peer.requestCount(kOrganList);
          MyTransferPage::open();
          f.settle(kOrganList, lists + 1);
      } },
    // The withdrawal's penalty confirmation: HKD carries the financing contract's penalty.
    { "WithdrawalPenalty", QStringLiteral("demo@quorvex.test"), false,
      [](FormCaptionsTest &f) {
          const int cards = f.m_peer.requestCount(kCards);
          TradeWithDropPage *page = TradeWithDropPage::open();
          f.settle(kCards, cards + 1);
          ASSERT_TRUE(testsupport::waitUntil(
              [&] { return page->logic()->state().tradeAccount.has_value(); }));
          f.chooseCurrency("currencyHKD");
          f.typeMoney(f.find<QLineEdit>(QStringLiteral("withDropMoney")), "100");
          f.pick(f.find<MyAlertButtonPage>(QStringLiteral("withDropCard"))->locationKey(), 0);
          f.submit();
          ASSERT_NE(qobject_cast<CashFxPage *>(f.topDialog()), nullptr);
      } },
    { "TransferPenalty", peer::FundsModes::organEmail, false,
      [](FormCaptionsTest &f) {
          const int lists = f.m_peer.requestCount(kOrganList);
          MyTransferPage::open();
          f.settle(kOrganList, lists + 1);
          f.click(f.find<ChooseBoxPage>(QStringLiteral("currencyCNH"))->tile());
          const int before = f.m_peer.requestCount(kInterest);
          f.pick(f.find<MyAlertButtonPage>(QStringLiteral("outAccount"))->locationKey(), 0);
          f.settle(kInterest, before + 1);
          f.pick(f.find<MyAlertButtonPage>(QStringLiteral("inAccount"))->locationKey(), 1);
          f.typeMoney(f.find<MyAlertFieldPage>(QStringLiteral("transferMoney"))->controller(),
                      "100");
          f.submit();
          ASSERT_NE(qobject_cast<TransferFxPage *>(f.topDialog()), nullptr);
      } },
    { "CardForm", QStringLiteral("demo@quorvex.test"), true,
      [](FormCaptionsTest &) {
          MyCardPopPage::open();
          testsupport::drainEvents();
      } },
    // A new card: the boxes are empty, so their hints show.
    { "NewCardForm", QStringLiteral("demo@quorvex.test"), false,
      [](FormCaptionsTest &) {
          MyCardPopPage::open();
          testsupport::drainEvents();
      } },
    { "InstitutionCardForm", peer::BankCardModes::organEmail, true,
      [](FormCaptionsTest &) {
          MyCardOrganPopPage::open();
          testsupport::drainEvents();
      } },
    { "EmailCheck", QStringLiteral("demo@quorvex.test"), false,
      [](FormCaptionsTest &) {
          EmailVefPage::open();
          testsupport::drainEvents();
      } },
    { "CardView", QStringLiteral("demo@quorvex.test"), false,
      [](FormCaptionsTest &) {
          CardCheckPopPage::open();
          testsupport::drainEvents();
      } },
    { "InstitutionCardView", peer::BankCardModes::organEmail, false,
      [](FormCaptionsTest &f) {
          CardCheckOrganPage::open(*f.m_list->state().selectCard);
          testsupport::drainEvents();
      } },
};

TEST_P(FormCaptionsTest, EveryTextReadsWholeInBothLanguages)
{
    const FormCase &form = GetParam();
    start(form.email, 0, form.isModify);
    for (const bool english : { false, true }) {
        Messages::instance()->switchLanguage(english);
        testsupport::drainEvents();
        form.open(*this);
        QWidget *dialog = topDialog();
        ASSERT_NE(dialog, nullptr);
        testsupport::drainEvents();
        const QStringList cut = testsupport::cutTexts(dialog) + testsupport::cutHints(dialog);
        EXPECT_TRUE(cut.isEmpty())
            << (english ? "en_US: " : "zh_CN: ") << cut.join(QLatin1Char('\n')).toStdString();
        m_overlay->closeAll();
        testsupport::drainEvents();
    }
    Messages::instance()->switchLanguage(false);
}

INSTANTIATE_TEST_SUITE_P(MoneyForms, FormCaptionsTest, testing::ValuesIn(kFormCases),
                         [](const testing::TestParamInfo<FormCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
