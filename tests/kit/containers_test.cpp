/*
 * Checks the kit's small data helpers. The ordered map and the ordered JSON value keep keys as
 * they were inserted, so the tests compare whole key lists and exact bytes, not just lookups. The
 * debouncer delays calls per key, so its test waits before it looks at the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/debounce.h"
#include "kit/ordered_json.h"
#include "kit/ordered_map.h"
#include "test_support.h"

TEST(OrderedMap, KeepsInsertionOrderAndFirstKeyCanWin)
{
    kit::OrderedMap<QString, int> map;
    map.insert("b", 1);
    map.insert("a", 2);
    map.insert("b", 3); // replaces, keeps its place
    EXPECT_EQ(map.keys(), (QList<QString>{ "b", "a" }));
    EXPECT_EQ(map.value("b"), 3);
    EXPECT_FALSE(map.insertIfAbsent("a", 9));
    EXPECT_EQ(map.value("a"), 2);
    EXPECT_TRUE(map.insertIfAbsent("c", 4));
    // Taking out the first entry moves the rest down: a goes from 1 to 0 and c from 2 to 1. A
    // stored position that did not follow would point at the wrong entry.
    EXPECT_TRUE(map.remove("b"));
    EXPECT_EQ(map.keys(), (QList<QString>{ "a", "c" }));
    EXPECT_EQ(map.value("c"), 4) << "index stays right after a removal";
    EXPECT_EQ(map.value("zz", -1), -1);
    EXPECT_EQ(map.indexOf("a"), 0);
    EXPECT_EQ(map.indexOf("c"), 1) << "positions follow a removal";
    EXPECT_EQ(map.indexOf("b"), -1);
}

TEST(OrderedJson, WritesKeysInInsertionOrderWithExactNumbers)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert("marketNo", "PC_Vexlo_Windows");
    body.insert("versionNo", "20209");
    body.insert("uid", qint64(0));
    body.insert("price", 86.0);
    body.insert("ratio", 0.1);
    body.insert("big", 1e20);
    // JSON has no form for NaN, so null is written instead.
    body.insert("bad", std::numeric_limits<double>::quiet_NaN());
    body.insert("none", nullptr);
    body.insert("text", "a\"b\n\x01中");
    kit::OrderedJson list = kit::OrderedJson::array();
    list.append(true).append(qint64(-5));
    body.insert("list", list);
    EXPECT_EQ(body.toJson(),
              QByteArray(R"({"marketNo":"PC_Vexlo_Windows","versionNo":"20209","uid":0,"price":86,)"
                         R"("ratio":0.1,"big":1e+20,"bad":null,"none":null,"text":"a\"b\n\u0001中",)"
                         R"("list":[true,-5]})"));
}

TEST(OrderedJson, RoundTripsThroughQtJson)
{
    const QByteArray text = R"({"z":1,"a":[1.5,"x",null,{"k":false}]})";
    const auto doc = QJsonDocument::fromJson(text);
    const auto ordered = kit::OrderedJson::fromJsonValue(doc.object());
    // QJsonObject sorts its keys, so doc no longer holds the order of the text; comparing parsed
    // documents checks the content alone.
    EXPECT_EQ(QJsonDocument::fromJson(ordered.toJson()), doc);
    EXPECT_EQ(ordered.value("z").kind(), kit::OrderedJson::Kind::Integer);
}

TEST(Debounce, OnlyTheLastCallOfAKeyRunsAndKeysAreIndependent)
{
    kit::Debounce debounce;
    QStringList runs;
    debounce.call("fireOrderEvent", 20, [&] { runs << "order1"; });
    debounce.call("fireOrderEvent", 20, [&] { runs << "order2"; });
    debounce.call("fireAssetEvent", 20, [&] { runs << "asset"; });
    debounce.call("cancelled", 20, [&] { runs << "never"; });
    debounce.cancel("cancelled");
    EXPECT_TRUE(testsupport::waitUntil([&] { return runs.size() == 2; }));
    // The wait ends at the second run. Three more delay times give order1 or the cancelled call
    // room to show up if either was still pending.
    testsupport::pause(60);
    runs.sort();
    EXPECT_EQ(runs, (QStringList{ "asset", "order2" }));
    EXPECT_FALSE(debounce.isPending("fireOrderEvent"));
}
