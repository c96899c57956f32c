// The picker and funds events carry the chosen record to whoever listens at that moment.
#include <gtest/gtest.h>

#include "services/bean/bank_card_list_model.h"
#include "services/bean/load_bank_type.h"
#include "services/bean/my_transfer_list_model.h"
#include "services/bean/province_model.h"
#include "test_support.h"
#include "utils/eventbus/event_finance_select_result.h"
#include "utils/eventbus/event_pop_select_result.h"

namespace {

TEST(PickerEvents, ChoicesReachTheOpenDialogWithTheirRecords)
{
    // The records are shared pointers, so the events pass on the record itself and the handlers
    // read their values through it.
    auto card = std::make_shared<BankCardListModel>();
    card->id = 701;
    auto province = std::make_shared<ProvinceModel>();
    province->label = QStringLiteral("广东省");
    province->children = { CityModel { QStringLiteral("深圳市"), 440300 } };
    auto account = std::make_shared<MyTransferListModel>();
    account->organCode = QStringLiteral("ORG7A");

    // The starting values differ from everything the events carry, so a handler that never ran is
    // visible in the checks at the end.
    qint64 deposit = 0, withdrawal = 0;
    QString ratio, city, organ;
    int reloads = 0;
    // The handlers write to the locals above by reference, so delivery has to happen before the
    // test returns. The results of on() are kept in s1 to s6, declared after those locals and
    // therefore destroyed before them.
    auto s1 = eventFinanceBus().on<EventStartGoldenResult>(
        [&](const auto &e) { deposit = e.card->id; });
    auto s2 = eventFinanceBus().on<EventWithDropResult>(
        [&](const auto &e) { withdrawal = e.card->id; });
    auto s3 = eventFinanceBus().on<EventFinancePortResult>([&](const auto &e) { ratio = e.ratio; });
    auto s4 = eventPopBus().on<EventPopProvinceResult>(
        [&](const auto &e) { city = e.province->children[0].label; });
    auto s5 = eventPopBus().on<EventPopTransferResult>(
        [&](const auto &e) { organ = e.model->organCode; });
    // This event has no record to compare, so its deliveries are counted.
    auto s6 = eventPopBus().on<EventBankCardResult>([&](const auto &) { ++reloads; });

    eventFinanceBus().fire(EventStartGoldenResult { card });
    eventFinanceBus().fire(EventWithDropResult { card });
    eventFinanceBus().fire(EventFinancePortResult { QStringLiteral("1:3") });
    eventPopBus().fire(EventPopProvinceResult { province });
    eventPopBus().fire(EventPopTransferResult { account });
    eventPopBus().fire(EventBankCardResult {});
    EXPECT_EQ(deposit, 0) << "delivered later, never inline";
    // Firing only queues the deliveries, so the checks below hold only after the queue has been
    // run.
    testsupport::drainEvents();
    EXPECT_EQ(deposit, 701);
    EXPECT_EQ(withdrawal, 701);
    EXPECT_EQ(ratio, "1:3");
    EXPECT_EQ(city, "深圳市");
    EXPECT_EQ(organ, "ORG7A");
    EXPECT_EQ(reloads, 1);
}

} // namespace
