// Option-contract records: the 43 keys read, the 36 written, the exercise records and the
// upload registration.
#include <gtest/gtest.h>

#include "record_table.h"
#include "services/bean/add_option_file.h"
#include "services/bean/rep_trade_option.h"
#include "services/bean/trade_option_model.h"

namespace {

// The top level holds 43 keys in an order of its own, so it does not serve as the expected output.
// Despite the similar names, optionexerciseList is an array and checkOptionexerciseList a single
// object. That object leaves out some keys, among them exercisePrice, to show how gaps are read.
const char *kContract
    = R"({"id":761,"marketId":5,"ykmoney":"860.50","canNominalPrincipal":"500000",)"
      R"("canNominalPrice":"361.0320","canNominalDate":"2026-12-04","buySelldirection":"买入",)"
      R"("lastPrice":"","marketType":5,"contractNo":"OTC761","mType":1,"principal":"1000000",)"
      R"("feeRate":"5%","openPrice":362,"price":368.4,"innerCode":"00700_XHKG",)"
      R"("commodity":"长城科技","code":"00700","dueDate":"2027-02-02","cny":"HKD",)"
      R"("structStr":"香草","accountCurrency":"HKD","principalCny":"HKD",)"
      R"("optionFeeCurrency":"HKD","settlePriceCurrency":"HKD","optionStyleStr":"美式",)"
      R"("struct":"1","timeLimit":"3个月","tradeDate":"2026-11-04","optionFee":"50000",)"
      R"("optionRate":"5%","stopType":0,"stopTypeStr":"","stopDate":"","settleMoney":"",)"
      R"("file1":"","file2":"","status":7,"statusStr":"行权审核中","isCanNominal":1,)"
      R"("principalAppleXq":"0","optionexerciseList":[{"id":7611,"exerciseStyle":"现金交割",)"
      R"("exerciseDate":"2026-12-04","nominalPrincipal":"200000","exercisePrice":"370.0000",)"
      R"("exerciseClearSum":"12000.00","HKDsellRate":"1.0","remark":""}],)"
      R"("checkOptionexerciseList":{"id":7612,"exerciseStyle":"现金交割",)"
      R"("exerciseDate":"2026-12-13","nominalPrincipal":"100000"}})";

TEST(TradeOptionModel, ReadsFortyThreeKeysAndWritesThirtySix)
{
    const auto c = recordtable::read<TradeOptionModel>(kContract);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, 761);
    // The price is text, so its final zero survives; openPrice below is a real number and is sent
    // without quotes.
    EXPECT_EQ(c->canNominalPrice, "361.0320");
    // The JSON key is struct, a reserved word in C++, so the field needs another name; the key is
    // still written as struct.
    EXPECT_EQ(c->structCode, "1");
    EXPECT_DOUBLE_EQ(c->openPrice, 362.0);
    EXPECT_EQ(c->accountCurrency, "HKD");
    EXPECT_EQ(c->isCanNominal, 1);
    ASSERT_EQ(c->optionexerciseList.size(), 1);
    EXPECT_EQ(c->optionexerciseList[0].exerciseClearSum, "12000.00");
    EXPECT_EQ(c->checkOptionexerciseList.id, 7612);
    EXPECT_EQ(c->checkOptionexerciseList.exercisePrice, "");

    // Seven of the 43 keys are read but not written: canNominalPrice, accountCurrency,
    // optionStyleStr, isCanNominal, principalAppleXq and the two exercise records. That leaves 36,
    // and marketType moves up to follow id.
    EXPECT_EQ(
        recordtable::written(*c),
        QByteArray(R"({"id":761,"marketType":5,"marketId":5,"ykmoney":"860.50",)"
                   R"("canNominalPrincipal":"500000","canNominalDate":"2026-12-04",)"
                   R"("buySelldirection":"买入","lastPrice":"","contractNo":"OTC761","mType":1,)"
                   R"("principal":"1000000","feeRate":"5%","openPrice":362,"price":368.4,)"
                   R"("innerCode":"00700_XHKG","commodity":"长城科技","code":"00700",)"
                   R"("dueDate":"2027-02-02","cny":"HKD","principalCny":"HKD",)"
                   R"("optionFeeCurrency":"HKD","settlePriceCurrency":"HKD","structStr":"香草",)"
                   R"("struct":"1","timeLimit":"3个月","tradeDate":"2026-11-04",)"
                   R"("optionFee":"50000","optionRate":"5%","stopType":0,"stopTypeStr":"",)"
                   R"("stopDate":"","settleMoney":"","file1":"","file2":"","status":7,)"
                   R"("statusStr":"行权审核中"})"));
    EXPECT_EQ(c->toJson().keys().size(), 36);
}

TEST(TradeOptionModel, MinimalContractTakesItsDefaults)
{
    // The two prices are enough for a valid contract. Missing texts do not share one default:
    // principal becomes "0", feeRate "0%" and ykmoney an empty text.
    const auto c = recordtable::read<TradeOptionModel>(R"({"openPrice":1.5,"price":2})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->id, 0);
    EXPECT_EQ(c->principal, "0");
    EXPECT_EQ(c->feeRate, "0%");
    EXPECT_EQ(c->ykmoney, "");
    EXPECT_TRUE(c->optionexerciseList.isEmpty());
    EXPECT_EQ(c->checkOptionexerciseList.id, 0);
    // For these keys null means the same as absent, so feeRate is "0%" again and the exercise
    // record is the empty one with id 0.
    const auto nulls = recordtable::read<TradeOptionModel>(
        R"({"openPrice":1.5,"price":2,"principal":null,"feeRate":null,)"
        R"("optionexerciseList":null,"checkOptionexerciseList":null,"principalAppleXq":null})");
    ASSERT_TRUE(nulls);
    EXPECT_EQ(nulls->feeRate, "0%");
    EXPECT_EQ(nulls->checkOptionexerciseList.id, 0);
}

TEST(TradeOptionModel, BrokenContractsAreRefused)
{
    // Null is not a way round the required prices: a null openPrice fails just as a missing one
    // does. Numbers and texts are not converted, and 7.5 is refused for id because it is not
    // whole. Faults inside the exercise records are reported with an index for the array and
    // without one for the single object.
    const struct
    {
        const char *json;
        const char *path;
    } cases[] = {
        { R"({"price":2})", "openPrice" },
        { R"({"openPrice":1})", "price" },
        { R"({"openPrice":null,"price":2})", "openPrice" },
        { R"({"openPrice":"1.5","price":2})", "openPrice" },
        { R"({"openPrice":1,"price":2,"id":"761"})", "id" },
        { R"({"openPrice":1,"price":2,"id":7.5})", "id" },
        { R"({"openPrice":1,"price":2,"ykmoney":860.5})", "ykmoney" },
        { R"({"openPrice":1,"price":2,"principalAppleXq":0})", "principalAppleXq" },
        { R"({"openPrice":1,"price":2,"optionexerciseList":[{"id":"x"}]})",
          "optionexerciseList[0].id" },
        { R"({"openPrice":1,"price":2,"checkOptionexerciseList":{"remark":3}})",
          "checkOptionexerciseList.remark" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        // The error is new for each row, so a path from an earlier row can't satisfy the
        // comparison.
        codec::Error error;
        EXPECT_FALSE(recordtable::read<TradeOptionModel>(c.json, &error));
        EXPECT_EQ(error.path, c.path);
    }
}

TEST(OptionRequests, FilterAndUploadRegistration)
{
    // The values are given by position: status, contractno, codeOrName, userid. An empty status is
    // still sent, as "", and its key is not dropped.
    RepTradeOption filter { "", "OTC7", "长城", 7 };
    EXPECT_EQ(recordtable::written(filter),
              QByteArray(R"({"status":"","contractno":"OTC7","codeOrName":"长城","userid":7})"));

    AddOptionFile registration;
    // The file field is a list, so even a single upload is written inside an array. The values
    // fill fileName first and url second, and the empty name is sent as "".
    registration.file = { AddOptionFileReq { "", "obj-90001" } };
    registration.id = 763;
    EXPECT_EQ(recordtable::written(registration),
              QByteArray(R"({"file":[{"fileName":"","url":"obj-90001"}],"id":763})"));
}

} // namespace
