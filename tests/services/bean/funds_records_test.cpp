// Records of the account assets and the funds movements, read from hand-written replies and
// written as the requests the server expects.
#include <gtest/gtest.h>

#include "record_table.h"
#include "services/bean/fx_cash_model.h"
#include "services/bean/my_transfer_list_model.h"
#include "services/bean/req_account_transfer.h"
#include "services/bean/req_send_bill.h"
#include "services/bean/req_statement.h"
#include "services/bean/req_trade_offline_golden.h"
#include "services/bean/resp_fund_details.h"
#include "services/bean/resp_fund_transfer_details.h"
#include "services/bean/resp_trade_golden_list.h"
#include "services/bean/resp_unit_asset.h"
#include "services/bean/resp_upload_picture.h"

namespace {

// The adjacent literals join into one compact JSON text that also serves as the expected output,
// byte for byte. Keys must therefore stay in the order the record writes them, without spaces.
// Numbers must stand in the form the writer produces: 100 and not 100.0, because a whole amount is
// written back without a decimal part.
const char *kAsset
    = R"({"accountno":"80000007","currency":"HKD","currentCash":100,"wccash":12.5,)"
      R"("fycash":87.5,"netIncome":100000,"totalValue":50000.25,"totalValuecy":0,)"
      R"("riskRate":0.125,"totalyk":-20.5,"holdyk":10,"todayyk":-3.75,"realcash":90,)"
      R"("lastdaycash":95,"todayDeposit":0,"todayWithdrawal":0,"wtbzj":2.5,"frozencash":0,)"
      R"("levelnum":2,"lastdayFrozenCash":0,"transfercash":0,"totalTransfercash":1000})";

// This row has a value for each key the record writes, in written order, so it can be compared
// with its own output. Amounts such as "-320.00" are quoted and keep their trailing zeros; status,
// type and direction are bare numbers.
const char *kFlow
    = R"({"status":1,"statusStr":"成功","createDate":"2026-12-09 10:15:00",)"
      R"("checkdate":"2026-12-09 11:00:00","currency":"HKD","money":"-320.00",)"
      R"("targetAccount":"ORG7B","sourceAccount":"ORG7A","orderNo":"7001","dealNo":"7501",)"
      R"("tradeTime":"2026-12-09 10:15:00","mark":"备注","stockName":"建设银行",)"
      R"("stockCode":"00939","targetMoney":"80.00","typestr":"盈亏","targetCurrency":"CNH",)"
      R"("type":101,"direction":2})";

TEST(UnitAssetInfo, WholeAmountsReadAsDoublesAndEveryKeyIsRequired)
{
    const auto a = recordtable::read<UnitAssetInfo>(kAsset);
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->currentCash, 100.0);
    EXPECT_DOUBLE_EQ(a->riskRate, 0.125);
    EXPECT_DOUBLE_EQ(a->levelnum, 2.0);
    // Comparing bytes checks key order and number form as well as values, which the field checks
    // above can't do.
    EXPECT_EQ(recordtable::written(*a), QByteArray(kAsset));
    // The required keys are taken from the sample itself, so a key added to kAsset joins this
    // check without a second list to maintain.
    recordtable::expectRequired<UnitAssetInfo>(kAsset, recordtable::object(kAsset).keys());
}

TEST(RespUnitAsset, DeliversEveryCurrencyRow)
{
    QByteArray rows;
    // Each pass edits a fresh copy of kAsset, so the shared sample is untouched. The replacement
    // looks for the exact text "currency":"HKD"; if the sample's currency changes, nothing is
    // replaced and the USD and CNH checks below fail.
    for (const char *currency : { "HKD", "USD", "CNH" })
        rows += QByteArray(kAsset).replace(R"("currency":"HKD")",
                                           QByteArray(R"("currency":")") + currency + "\"")
            + ",";
    // The loop puts a comma after each row, and the one after the last row would make the array
    // invalid JSON.
    rows.chop(1);
    const QByteArray json = R"({"code":"0","data":[)" + rows + R"(],"msg":"success"})";
    const auto reply = recordtable::read<RespUnitAsset>(json.constData());
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->data.size(), 3);
    EXPECT_EQ(reply->data[1].currency, "USD");
    EXPECT_EQ(reply->data[2].currency, "CNH");
    EXPECT_EQ(recordtable::written(*reply), json);

    // One incomplete row refuses the whole reply, and the error path leads to the row by index:
    // the first row without levelnum gives data[0].levelnum.
    const QByteArray noLevel = R"({"code":"0","data":[)"
        + recordtable::without(kAsset, { "levelnum" }) + R"(],"msg":""})";
    codec::Error error;
    EXPECT_FALSE(recordtable::read<RespUnitAsset>(noLevel.constData(), &error));
    EXPECT_EQ(error.path, "data[0].levelnum");
    // This reply takes its code as text only, so a bare 0 is refused even with an empty list.
    // RespFundDetails below is looser and turns 0 into "0".
    EXPECT_FALSE(recordtable::read<RespUnitAsset>(R"({"code":0,"data":[],"msg":""})"));
    EXPECT_FALSE(recordtable::read<RespUnitAsset>(R"({"code":"0","msg":""})"));
}

TEST(FundDetailsInfo, AbsentTextsAreNullAndCodesZero)
{
    const auto full = recordtable::read<FundDetailsInfo>(kFlow);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->money, "-320.00");
    EXPECT_EQ(full->direction, 2);
    EXPECT_EQ(recordtable::written(*full), QByteArray(kFlow));

    // An empty object is a valid row. The two codes, type and direction, fall back to 0, while the
    // other fields stay unset, so a missing amount can be told from an amount of zero.
    const auto bare = recordtable::read<FundDetailsInfo>("{}");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->type, 0);
    EXPECT_EQ(bare->direction, 0);
    EXPECT_FALSE(bare->status.has_value());
    EXPECT_FALSE(bare->money.has_value());
    // Unset fields are written as null and their keys are kept, so reading {} and writing it back
    // gives the full set of keys, not {}.
    EXPECT_EQ(recordtable::written(*bare),
              QByteArray(R"({"status":null,"statusStr":null,"createDate":null,"checkdate":null,)"
                         R"("currency":null,"money":null,"targetAccount":null,)"
                         R"("sourceAccount":null,"orderNo":null,"dealNo":null,"tradeTime":null,)"
                         R"("mark":null,"stockName":null,"stockCode":null,"targetMoney":null,)"
                         R"("typestr":null,"targetCurrency":null,"type":0,"direction":0})"));
    // Amounts travel as text: a number where text is expected is refused.
    EXPECT_FALSE(recordtable::read<FundDetailsInfo>(R"({"money":12.5})"));
    // The strictness holds the other way round too: a quoted "3" is not converted for a numeric
    // code.
    EXPECT_FALSE(recordtable::read<FundDetailsInfo>(R"({"type":"3"})"));
}

TEST(RespFundDetails, CodeInItsTextFormAndAnEmptyHistoryIsValid)
{
    // One table drives both reply types, which must accept and refuse the same texts. A code of 0
    // reads as "0" and a missing code as the text "null", while a missing or null msg reads as "".
    // A missing or null data is refused, as is a numeric msg.
    const struct
    {
        const char *json;
        bool readable;
        // In the refused rows code, msg and rows are fillers; the loop moves on before comparing
        // them.
        const char *code;
        const char *msg;
        int rows;
    } cases[] = {
        { R"({"code":"0","msg":"ok","data":[]})", true, "0", "ok", 0 },
        { R"({"code":0,"data":[{}]})", true, "0", "", 1 },
        { R"({"msg":null,"data":[{},{}]})", true, "null", "", 2 },
        { R"({"code":"0","msg":"ok"})", false, "", "", 0 },
        { R"({"code":"0","msg":"ok","data":null})", false, "", "", 0 },
        { R"({"code":"0","msg":7,"data":[]})", false, "", "", 0 },
        { R"({"code":"0","msg":"ok","data":[{"money":1}]})", false, "", "", 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto flows = recordtable::read<RespFundDetails>(c.json);
        const auto transfers = recordtable::read<RespFundTransferDetails>(c.json);
        // These are assertions because a wrong result would otherwise be dereferenced below. A
        // failure ends the whole test, so later rows are not tried.
        ASSERT_EQ(bool(flows), c.readable);
        ASSERT_EQ(bool(transfers), c.readable);
        if (!c.readable)
            continue;
        EXPECT_EQ(flows->code, c.code);
        EXPECT_EQ(flows->msg, c.msg);
        EXPECT_EQ(flows->data.size(), c.rows);
        // The two types must also write identical text, which ties their key order and defaults
        // together.
        EXPECT_EQ(recordtable::written(*flows), recordtable::written(*transfers));
    }
    // The keys arrive as data, msg, code and leave as code, msg, data, with the number 0 now the
    // text "0". Output order comes from the record, not from the input.
    const auto reply = recordtable::read<RespFundDetails>(R"({"data":[],"msg":"m","code":0})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(recordtable::written(*reply), QByteArray(R"({"code":"0","msg":"m","data":[]})"));
}

TEST(DepositRecords, EntriesUploadsAndTheNotice)
{
    const char *entries
        = R"({"code":"0","msg":"ok","data":[{"id":71,"price":50000,)"
          R"("chargeDate":"2026-12-14","currency":"HKD","orderNo":"CH71","status":1}]})";
    const auto list = recordtable::read<RespTradeGoldenList>(entries);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->data.size(), 1);
    EXPECT_DOUBLE_EQ(list->data[0].price, 50000.0);
    // Only data is written back: the code and msg of the reply are accepted on reading but do not
    // reappear.
    EXPECT_EQ(recordtable::written(*list),
              QByteArray(R"({"data":[{"id":71,"price":50000,"chargeDate":"2026-12-14",)"
                         R"("currency":"HKD","orderNo":"CH71","status":1}]})"));
    const char *entry = R"({"id":71,"price":50000,"chargeDate":"2026-12-14","currency":"HKD",)"
                        R"("orderNo":"CH71","status":1})";
    // The entry is checked on its own, so its required keys are tested apart from the list around
    // it.
    recordtable::expectRequired<CurrencyMoneyInfo>(entry, recordtable::object(entry).keys());
    EXPECT_FALSE(recordtable::read<RespTradeGoldenList>(R"({"code":"0","data":null})"));

    const auto upload
        = recordtable::read<RespUploadPicture>(R"({"url":"u/1.jpg","object_id":"obj-1"})");
    ASSERT_TRUE(upload);
    // A missing fileName becomes an empty text and is written as "", not as null. That is why the
    // check below names just url and object_id as required although its sample has three keys.
    EXPECT_EQ(upload->fileName, "");
    EXPECT_EQ(recordtable::written(*upload),
              QByteArray(R"({"url":"u/1.jpg","object_id":"obj-1","fileName":""})"));
    recordtable::expectRequired<RespUploadPicture>(
        R"({"url":"u","object_id":"o","fileName":"f.pdf"})", { "url", "object_id" });

    // Receipts: only the pictures that were uploaded, first first.
    const struct
    {
        const char *first;
        const char *second;
        const char *files;
    } receipts[] = { { "obj-1", "obj-2", "obj-1,obj-2" },
                     { "", "obj-2", "obj-2" },
                     { "obj-1", "", "obj-1" } };
    // An empty name takes its comma with it: "" and "obj-2" give "obj-2", not ",obj-2".
    for (const auto &r : receipts)
        EXPECT_EQ(ReqTradeOfflineGolden::joinFiles(r.first, r.second), r.files);
    // The values are given by position, so their order must follow the fields: bankid, cyn, money,
    // files, targetCurrency. The amount is text, which keeps the final zero of "12000.50".
    ReqTradeOfflineGolden notice { 7701, 2, "12000.50", "obj-2", "HKD" };
    EXPECT_EQ(recordtable::written(notice),
              QByteArray(R"({"bankid":7701,"cyn":2,"money":"12000.50","files":"obj-2",)"
                         R"("targetCurrency":"HKD"})"));
}

TEST(TransferRecords, AccountsInTextFormAndTheTransferRequest)
{
    // Numbers are turned into text on reading and stay text when written: 71 comes back as "71"
    // and 600000.5 as "600000.5". The output therefore differs from the reply it was read from.
    const auto account = recordtable::read<MyTransferListModel>(
        R"({"id":71,"organCode":"ORG7A","name":"总账户","money":600000.5})");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->id, "71");
    EXPECT_EQ(account->money, "600000.5");
    EXPECT_EQ(recordtable::written(*account),
              QByteArray(R"({"id":"71","organCode":"ORG7A","name":"总账户","money":"600000.5"})"));
    const auto bare = recordtable::read<MyTransferListModel>(R"({"id":"72","organCode":null})");
    ASSERT_TRUE(bare);
    // A null organCode becomes the four-letter text "null", not an empty string, so an emptiness
    // check on this field does not detect it.
    EXPECT_EQ(bare->organCode, "null");

    // Here the amount is a real number and is written unquoted, unlike the money of the account
    // record above, which is text.
    ReqAccountTransfer transfer { "71", "72", 1500.5, "调拨", "CNH" };
    EXPECT_EQ(recordtable::written(transfer),
              QByteArray(R"({"sourceid":"71","targetid":"72","money":1500.5,"mark":"调拨",)"
                         R"("currency":"CNH"})"));
}

TEST(FxCashModel, FiveRequiredNumbers)
{
    // The key levleRecordId is matched letter by letter, so its spelling must stay as it is. The
    // zeros are real values: a present 0 satisfies a required key.
    const char *json = R"({"currentCash":800000,"interest":0.25,"withDrawcash":0,)"
                       R"("remainderCash":800000,"levleRecordId":0})";
    const auto cash = recordtable::read<FxCashModel>(json);
    ASSERT_TRUE(cash);
    EXPECT_DOUBLE_EQ(cash->currentCash, 800000.0);
    EXPECT_DOUBLE_EQ(cash->interest, 0.25);
    EXPECT_EQ(recordtable::written(*cash), QByteArray(json));
    recordtable::expectRequired<FxCashModel>(json, recordtable::object(json).keys(), "12");
}

TEST(StatementRequests, WriteTheirKeysInOrder)
{
    // All three values are texts given by position, so swapped dates would still compile; the
    // comparison with the written keys is what catches a change of field order.
    ReqStatement list { "tok", "2026-11-14", "2026-12-14" };
    EXPECT_EQ(recordtable::written(list),
              QByteArray(R"({"token":"tok","startDate":"2026-11-14","endDate":"2026-12-14"})"));
    ReqSendBill bill { "2026-12-13" };
    EXPECT_EQ(recordtable::written(bill), QByteArray(R"({"date":"2026-12-13"})"));
}

} // namespace
