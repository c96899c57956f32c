// Records of the services configuration and the reference data loaded before login.
#include <gtest/gtest.h>

#include "record_fixture.h"

#include "services/bean/load_init_config.h"
#include "services/bean/province_model.h"
#include "services/bean/resp_rate.h"
#include "services/bean/resp_services_config.h"
#include "services/bean/resp_stock_index.h"
#include "services/bean/resp_stock_market.h"

namespace {

using fixture::expectRefused;

// Checks the configuration and reference data records against sample replies: a valid text is
// read, chosen members are compared, and the record is often written back and matched byte for
// byte. Refusal tables then pair a broken text with the key path the error must name. Sample
// entries such as this one serve as both input and expected output, so their key order has to be
// the order in which the record writes.
const char *kServer = R"({"cnf_name":"financeappapi","svr_name":"资金接口","svr_type":2,)"
                      R"("svr_addr":"http://127.0.0.1","svr_port":"8081","svr_user":"u",)"
                      R"("svr_pwd":"p","remark":""})";

TEST(RespServicesConfig, ReadsTheServerListUnderMessageNotMsg)
{
    const QByteArray json = QByteArray(R"({"code":0,"message":"ok","data":[)") + kServer + "]}";
    const auto r = fixture::read<RespServicesConfig>(json.constData());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->code, 0);
    EXPECT_EQ(r->message, "ok");
    ASSERT_EQ(r->data.size(), 1);
    const ServicesConfigInfo &s = r->data.first();
    EXPECT_EQ(s.cnfName, "financeappapi");
    EXPECT_EQ(s.svrType, 2);
    EXPECT_EQ(s.svrAddr, "http://127.0.0.1");
    EXPECT_EQ(s.svrPort, "8081");
    // The comparison is exact, so it also pins the key order and shows that the empty remark is
    // still written.
    EXPECT_EQ(fixture::written(s), QByteArray(kServer));
}

TEST(RespServicesConfig, RefusesMissingOrMistypedKeys)
{
    // Each text is paired with the path of its first fault. The entry holding only cnf_name lacks
    // several keys, yet the error names svr_name, the next one. A numeric svr_port is refused
    // because the port is kept as text, while code must be a number here and not "0".
    expectRefused<RespServicesConfig>({
        { R"({"code":"0","message":"","data":[]})", "code" },
        { R"({"message":"","data":[]})", "code" },
        { R"({"code":0,"msg":"","data":[]})", "message" },
        { R"({"code":0,"message":"only a message"})", "data" },
        { R"({"code":0,"message":"","data":[{"cnf_name":"x"}]})", "data[0].svr_name" },
        { R"({"code":0,"message":"","data":[{"cnf_name":"x","svr_name":"y","svr_type":1,)"
          R"("svr_addr":"a","svr_port":8080,"svr_user":"","svr_pwd":"","remark":""}]})",
          "data[0].svr_port" },
    });
}

// Holds all the instrument's keys in written order, including a null stockType, so that it can be
// placed unchanged in both the input and the expected text below.
const char *kStock
    = R"({"id":30001,"name":"浦发银行","code":"600000","innerCode":"600000_XSHG",)"
      R"("marketNo":"101","type":3,"lastPrice":10.52,"closePrice":10.4,"riseNum":0.12,)"
      R"("risePercent":1.15,"state":1,"modifyTime":0,"tradeState":1,"stockType":null})";

TEST(RespStockIndex, ReadsTheListsOfEachMarketAndWritesMsgCodeDataFirst)
{
    // The top-level keys come as code, data, msg, unlike the written order, so a match with the
    // expected text cannot come from echoing the input.
    const QByteArray json
        = QByteArray(R"({"code":"0","data":[{"id":3,"name":"A股","marketCode":"CN",)")
        + R"("stockList":[)" + kStock
        + R"(],"hotPlateList":[],"stockIndexList":[],"plateList":[]}],)" + R"("msg":"成功"})";
    const auto r = fixture::read<RespStockIndex>(json.constData());
    ASSERT_TRUE(r);
    ASSERT_EQ(r->data.size(), 1);
    const StockIndexInfo &cn = r->data.first();
    EXPECT_EQ(cn.id, 3);
    EXPECT_EQ(cn.marketCode, "CN");
    ASSERT_EQ(cn.stockList.size(), 1);
    EXPECT_EQ(cn.stockList.first()->innerCode, "600000_XSHG");
    // Only the top level is reordered to msg, code, data. The market entry and the instrument in
    // it keep the order they had in the input.
    const QByteArray expected
        = QByteArray(R"({"msg":"成功","code":"0","data":[{"id":3,"name":"A股",)")
        + R"("marketCode":"CN","stockList":[)" + kStock
        + R"(],"hotPlateList":[],"stockIndexList":[],"plateList":[]}]})";
    EXPECT_EQ(fixture::written(*r), expected);
    // The written text is what the cache holds: it reads back to the same record.
    const auto again = fixture::read<RespStockIndex>(expected.constData());
    // Writing a second time gives the same bytes, so repeated trips through the cache do not alter
    // the text.
    ASSERT_TRUE(again);
    EXPECT_EQ(fixture::written(*again), expected);
}

TEST(RespStockIndex, RefusesMissingListsAndBrokenInstruments)
{
    // The lists of a market may be empty but not absent: the fourth text lacks only plateList and
    // is refused. The last one shows the path reaching into an instrument. Unlike in the services
    // configuration, code is text here, so the number 0 fails.
    expectRefused<RespStockIndex>({
        { R"({"msg":"","code":"0"})", "data" },
        { R"({"data":[],"code":"0"})", "msg" },
        { R"({"data":[],"msg":"","code":0})", "code" },
        { R"({"data":[{"id":1,"name":"港股","marketCode":"HK","stockList":[],)"
          R"("hotPlateList":[],"stockIndexList":[]}],"msg":"","code":"0"})",
          "data[0].plateList" },
        { R"({"data":[{"id":1,"name":"港股","marketCode":"HK","stockList":[{"id":1,"code":"x"}],)"
          R"("hotPlateList":[],"stockIndexList":[],"plateList":[]}],"msg":"","code":"0"})",
          "data[0].stockList[0].name" },
    });
}

TEST(StockMarketInfo, IdIsTextAndMissingKeysDefault)
{
    // The id may arrive as a number or a text and is written as text: 101 becomes "101" and 101.5
    // becomes "101.5". The other keys except name fall back to an empty text or 0 when absent, and
    // the third case shows null doing the same for code and type.
    const struct
    {
        const char *json;
        const char *id;
        const char *written;
    } cases[] = {
        { R"({"id":101,"name":"上海"})", "101",
          R"({"id":"101","name":"上海","code":"","type":0,"businessType":0,"delayedState":0})" },
        { R"({"id":"103","name":"香港","code":"HK","type":1,"businessType":5,"delayedState":1})",
          "103",
          R"({"id":"103","name":"香港","code":"HK","type":1,"businessType":5,"delayedState":1})" },
        { R"({"id":101.5,"name":"x","code":null,"type":null})", "101.5",
          R"({"id":"101.5","name":"x","code":"","type":0,"businessType":0,"delayedState":0})" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.json);
        const auto m = fixture::read<StockMarketInfo>(c.json);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->id, c.id);
        EXPECT_EQ(fixture::written(*m), QByteArray(c.written));
    }
    // The leniency covers id alone: a type of "2" is refused although it looks like a number, and
    // name has no default.
    expectRefused<StockMarketInfo>(
        { { R"({"id":"1"})", "name" }, { R"({"id":"1","name":"x","type":"2"})", "type" } });
}

TEST(RespStockMarket, ReadsTheMarketList)
{
    // The entry gives just id and name, the least a market needs.
    const auto r = fixture::read<RespStockMarket>(
        R"({"code":"0","data":[{"id":"106","name":"纳斯达克"}],"msg":""})");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->data.size(), 1);
    EXPECT_EQ(r->data.first().name, QStringLiteral("纳斯达克"));
    // A null msg counts as missing, while the empty text in the reply above is accepted.
    expectRefused<RespStockMarket>({ { R"({"code":"0","msg":""})", "data" },
                                     { R"({"code":"0","data":[],"msg":null})", "msg" } });
}

TEST(RespRate, ReadsRatesAsText)
{
    // The rate's trailing zero survives only because it stays text. As a number, 7.8120 would be
    // written as 7.812.
    const char *json
        = R"({"code":"0","data":[{"name":"RATE_USD_HKD_STOCK_BUY","value":"7.8120"}],"msg":""})";
    const auto r = fixture::read<RespRate>(json);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->data.first().value, "7.8120");
    EXPECT_EQ(fixture::written(*r), QByteArray(json));
    // A numeric rate is refused instead of being turned into text, unlike the id of a market.
    expectRefused<RespRate>({
        { R"({"code":"0","data":[{"name":"RATE_USD_HKD_STOCK_BUY","value":7.812}],"msg":""})",
          "data[0].value" },
        { R"({"code":"0","data":[{"value":"1"}],"msg":""})", "data[0].name" },
    });
}

TEST(LoadInitConfig, ReadsBanktypeAndCountrytypeAndWritesOtherKeys)
{
    // Country ids go through the truncating rule: 86.0 reads as 86, and 852.9 as 852, not rounded
    // up to 853.
    const auto c = fixture::read<LoadInitConfig>(
        R"({"banktype":[{"id":1,"name":"招商银行","code":"CMB","sort":3}],)"
        R"("countrytype":[{"id":86.0,"name":"中国","en_name":"China","parent_area_id":0,)"
        R"("area_code":"86","country_code":"CN"},{"id":852.9,"name":"中国香港",)"
        R"("en_name":"Hong Kong, China","parent_area_id":86,"area_code":"852","country_code":"HK"}]})");
    ASSERT_TRUE(c);
    ASSERT_EQ(c->countryTypeList.size(), 2);
    EXPECT_EQ(c->countryTypeList[0].id, 86);
    EXPECT_EQ(c->countryTypeList[1].id, 852) << "a fractional id is cut to an integer";
    EXPECT_EQ(c->countryTypeList[1].enName, "Hong Kong, China");
    const QByteArray text = fixture::written(*c);
    // A prefix is enough for the bank list because it is written first. The first country is then
    // searched for separately, with its id written as 86 and no fraction.
    EXPECT_TRUE(text.startsWith(
        R"({"bankTypeList":[{"id":1,"name":"招商银行","code":"CMB","sort":3}],"countryTypeList":[)"));
    EXPECT_TRUE(text.contains(
        R"({"id":86,"name":"中国","en_name":"China","parent_area_id":0,"area_code":"86","country_code":"CN"})"));
    // Nothing writes it back: the written keys are not the read ones.
    EXPECT_FALSE(fixture::read<LoadInitConfig>(text.constData()));
}

TEST(LoadInitConfig, RefusesMissingListsAndMistypedEntries)
{
    // The two numeric keys of a country follow different rules. A fractional id is cut but the
    // text "86" is refused, whereas parent_area_id must be whole, so 0.5 fails.
    expectRefused<LoadInitConfig>({
        { R"({"banktype":[]})", "countrytype" },
        { R"({"countrytype":[]})", "banktype" },
        { R"({"banktype":[{"id":1,"name":"x","code":"y"}],"countrytype":[]})", "banktype[0].sort" },
        { R"({"banktype":[],"countrytype":[{"id":"86","name":"中国","en_name":"China",)"
          R"("parent_area_id":0,"area_code":"86","country_code":"CN"}]})",
          "countrytype[0].id" },
        { R"({"banktype":[],"countrytype":[{"id":86,"name":"中国","en_name":"China",)"
          R"("parent_area_id":0.5,"area_code":"86","country_code":"CN"}]})",
          "countrytype[0].parent_area_id" },
    });
}

TEST(ProvinceModel, ReadsProvincesWithCities)
{
    // The city has no children key and is written back without one, while a province lacking that
    // key is refused below. Cities therefore follow a schema of their own.
    const char *json
        = R"({"label":"重庆市","value":500000,"children":[{"label":"渝中区","value":500103}]})";
    const auto p = fixture::read<ProvinceModel>(json);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->children.first().label, QStringLiteral("渝中区"));
    EXPECT_EQ(fixture::written(*p), QByteArray(json));
    // An empty children list is accepted, so the second text fails on its value alone. The third
    // shows a city's fault reported under its index in the list.
    expectRefused<ProvinceModel>({
        { R"({"label":"重庆市","value":500000})", "children" },
        { R"({"label":"重庆市","value":"500000","children":[]})", "value" },
        { R"({"label":"重庆市","value":1,"children":[{"label":"渝中区"}]})", "children[0].value" },
    });
}

} // namespace
