// The record codec as a matrix of rule x JSON kind, plus key paths, renamed keys and order.
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "services/bean/record_codec.h"

namespace {

// Reads and writes small records through the codec and compares the results with literal text. A
// record declares its keys once in a static schema, which both fromJson and toJson follow, so most
// checks make a round trip. The first test crosses schema rules with JSON kinds by way of
// withValue and outcome, and its rows line up with kKinds by position. The later tests use richer
// records for error paths, renamed keys, number limits and bare lists.
struct Inner
{
    QString name;
    QUORVEX_RECORD(Inner)
};
// The schema is built on the first call and shared by later ones. It is defined outside the
// struct, so the record macro has to declare it.
const codec::Schema<Inner> &Inner::schema()
{
    // With no third argument the key is required: an object without a name makes the whole record
    // unreadable.
    static const auto s = codec::Schema<Inner>().field("name", &Inner::name);
    return s;
}

// One record per rule, each with the single key "v".
#define RULE_RECORD(Name, Type, ...)                                                               \
    struct Name                                                                                    \
    {                                                                                              \
        Type v {};                                                                                 \
        QUORVEX_RECORD(Name)                                                                       \
    };                                                                                             \
    const codec::Schema<Name> &Name::schema()                                                      \
    {                                                                                              \
        static const auto s = codec::Schema<Name>().__VA_ARGS__;                                   \
        return s;                                                                                  \
    }

// The member type and the schema call together pick the rule. A third argument is the default for
// a lacking or null key, std::optional turns such a key into null, and text() and truncated()
// loosen what is accepted. The calls contain commas, which is why the macro takes them as variadic
// arguments.
RULE_RECORD(ReqText, QString, field("v", &ReqText::v))
RULE_RECORD(ReqInt, qint64, field("v", &ReqInt::v))
RULE_RECORD(ReqNum, double, field("v", &ReqNum::v))
RULE_RECORD(ReqBool, bool, field("v", &ReqBool::v))
RULE_RECORD(DefText, QString, field("v", &DefText::v, ""))
RULE_RECORD(DefZeroText, QString, field("v", &DefZeroText::v, "0"))
RULE_RECORD(DefInt, qint64, field("v", &DefInt::v, 0))
RULE_RECORD(DefInt100, int, field("v", &DefInt100::v, 100))
RULE_RECORD(DefNum, double, field("v", &DefNum::v, 0))
RULE_RECORD(OptText, std::optional<QString>, field("v", &OptText::v))
RULE_RECORD(OptInt, std::optional<qint64>, field("v", &OptInt::v))
RULE_RECORD(AsText, QString, text("v", &AsText::v))
RULE_RECORD(Trunc, qint64, truncated("v", &Trunc::v))
RULE_RECORD(Any, QJsonValue, field("v", &Any::v))
RULE_RECORD(ListReq, QList<qint64>, field("v", &ListReq::v))
RULE_RECORD(ListDef, QList<QString>, field("v", &ListDef::v, {}))
RULE_RECORD(Nested, Inner, field("v", &Nested::v))
RULE_RECORD(NestedPtr, std::shared_ptr<Inner>, field("v", &NestedPtr::v))

// The JSON kinds every rule is tried with.
const QStringList kKinds
    = { "absent", "null", "text", "int", "fraction", "bool", "list", "object" };

// Builds the one-key input for a column of the table. A kind that is neither "absent" nor in the
// hash would come out as null, because QHash::value falls back to a default QJsonValue, so a new
// kind needs an entry here too.
QJsonObject withValue(const QString &kind)
{
    static const QHash<QString, QJsonValue> values = {
        { "null", QJsonValue() },
        { "text", "x" },
        { "int", 7 },
        { "fraction", 7.5 },
        { "bool", true },
        { "list", QJsonArray { 1 } },
        { "object", QJsonObject { { "name", "n" } } },
    };
    QJsonObject json;
    // Leaving the key out keeps "absent" apart from "null", which inserts the key with a null
    // value.
    if (kind != "absent")
        json.insert("v", values.value(kind));
    return json;
}

// "E" when the record cannot be read, else the written value of "v" as compact JSON.
template <class R> QString outcome(const QString &kind)
{
    // One cell covers both directions: the value must be accepted by fromJson and then come out of
    // toJson in the expected form.
    auto record = R::fromJson(withValue(kind));
    if (!record)
        return "E";
    // Texts keep their quotes here, so the text "7" and the number 7 give different results, and
    // no written text can be mistaken for the bare E of a refusal.
    return QString::fromUtf8(record->toJson().value("v").toJson());
}

struct Row
{
    const char *rule;
    // Each instantiation of outcome has the same signature, which lets records of unrelated types
    // share one table.
    std::function<QString(const QString &)> run;
    QStringList expected; // one per entry of kKinds
};

TEST(RecordCodec, EveryRuleAgainstEveryJsonKind)
{
    // A default stands in for a lacking or null value but does not excuse a wrong kind: "integer
    // or 100" gives 100 for absent and null, 7 for the integer, and E for the other five.
    const QList<Row> rows = {
        { "required text", outcome<ReqText>, { "E", "E", "\"x\"", "E", "E", "E", "E", "E" } },
        { "required integer", outcome<ReqInt>, { "E", "E", "E", "7", "E", "E", "E", "E" } },
        { "required number", outcome<ReqNum>, { "E", "E", "E", "7", "7.5", "E", "E", "E" } },
        { "required bool", outcome<ReqBool>, { "E", "E", "E", "E", "E", "true", "E", "E" } },
        { "text or \"\"", outcome<DefText>, { "\"\"", "\"\"", "\"x\"", "E", "E", "E", "E", "E" } },
        { "text or \"0\"",
          outcome<DefZeroText>,
          { "\"0\"", "\"0\"", "\"x\"", "E", "E", "E", "E", "E" } },
        { "integer or 0", outcome<DefInt>, { "0", "0", "E", "7", "E", "E", "E", "E" } },
        { "integer or 100", outcome<DefInt100>, { "100", "100", "E", "7", "E", "E", "E", "E" } },
        { "number or 0", outcome<DefNum>, { "0", "0", "E", "7", "7.5", "E", "E", "E" } },
        { "text or null", outcome<OptText>, { "null", "null", "\"x\"", "E", "E", "E", "E", "E" } },
        { "integer or null", outcome<OptInt>, { "null", "null", "E", "7", "E", "E", "E", "E" } },
        { "any value as text",
          outcome<AsText>,
          { "\"null\"", "\"null\"", "\"x\"", "\"7\"", "\"7.5\"", "\"true\"", "\"[1]\"",
            "\"{\\\"name\\\":\\\"n\\\"}\"" } },
        { "truncated number", outcome<Trunc>, { "E", "E", "E", "7", "7", "E", "E", "E" } },
        { "any value",
          outcome<Any>,
          { "null", "null", "\"x\"", "7", "7.5", "true", "[1]", "{\"name\":\"n\"}" } },
        { "required list", outcome<ListReq>, { "E", "E", "E", "E", "E", "E", "[1]", "E" } },
        // [1] holds a number where the list wants texts.
        { "list or empty", outcome<ListDef>, { "[]", "[]", "E", "E", "E", "E", "E", "E" } },
        { "nested record",
          outcome<Nested>,
          { "E", "E", "E", "E", "E", "E", "E", "{\"name\":\"n\"}" } },
        { "shared record",
          outcome<NestedPtr>,
          { "E", "E", "E", "E", "E", "E", "E", "{\"name\":\"n\"}" } },
    };
    for (const Row &row : rows) {
        // Results are matched by index, so adding or moving a kind means changing each row in the
        // same way.
        for (int k = 0; k < kKinds.size(); ++k)
            EXPECT_EQ(row.run(kKinds[k]), row.expected[k])
                << row.rule << " with " << kKinds[k].toStdString();
    }
}

struct Market
{
    QString id;
    QList<Inner> stocks;
    QUORVEX_RECORD(Market)
};
const codec::Schema<Market> &Market::schema()
{
    // text() accepts the numeric ids of the fixture below, which field() would refuse for a
    // QString. The key is stockList while the member is stocks, and error paths use the key.
    static const auto s
        = codec::Schema<Market>().text("id", &Market::id).field("stockList", &Market::stocks);
    return s;
}

struct Reply
{
    QString code;
    QList<Market> data;
    QUORVEX_RECORD(Reply)
};
const codec::Schema<Reply> &Reply::schema()
{
    static const auto s
        = codec::Schema<Reply>().field("code", &Reply::code).field("data", &Reply::data);
    return s;
}

TEST(RecordCodec, ErrorNamesTheFailingKeyPath)
{
    // The fault sits in the second entry of both lists, so the expected path shows zero-based
    // indexes at two levels, and the valid entries before it show that the index advances.
    const auto json = QJsonDocument::fromJson(R"({"code":"0","data":[
        {"id":1,"stockList":[{"name":"a"}]},
        {"id":2,"stockList":[{"name":"b"},{"name":5}]}]})")
                          .object();
    codec::Error error;
    EXPECT_FALSE(Reply::fromJson(json, &error));
    EXPECT_EQ(error.text(), "data[1].stockList[1].name: expected text, got number");

    // The same error object is used again, so a failing read has to replace the path and message
    // left by the one before. The empty data list is valid, which leaves code as the only fault.
    EXPECT_FALSE(Reply::fromJson(QJsonObject { { "data", QJsonArray() } }, &error));
    EXPECT_EQ(error.text(), "code: required key is missing");

    // A failure of the whole document has no key to name, so the message carries no path. Valid
    // JSON of the wrong shape and text that is not JSON are told apart.
    EXPECT_FALSE(codec::readText<Reply>("[1]", &error));
    EXPECT_EQ(error.text(), "expected an object");
    EXPECT_FALSE(codec::readText<Reply>("<html>", &error));
    EXPECT_TRUE(error.text().startsWith("not JSON"));
}

struct Login
{
    QString token;
    std::optional<qint64> futuresUserId;
    QString secret;
    // The initializer differs from the schema default of 1 on purpose of the check below: an
    // absent key takes the schema's value, not this one.
    qint64 state = 0;
    QUORVEX_RECORD(Login)
};
const codec::Schema<Login> &Login::schema()
{
    // writeAs and readOnly apply to the field declared just before them, so moving either changes
    // another key. writeOrder takes the written names, hence futuresUserId and not futuresUserID,
    // and leaves out secret, which is not written.
    static const auto s = codec::Schema<Login>()
                              .field("token", &Login::token)
                              .field("futuresUserID", &Login::futuresUserId)
                              .writeAs("futuresUserId")
                              .field("secret", &Login::secret, "")
                              .readOnly()
                              .field("state", &Login::state, 1)
                              .writeOrder({ "state", "futuresUserId", "token" });
    return s;
}

TEST(RecordCodec, RenamedKeysReadOnlyKeysAndWriteOrder)
{
    const auto login = Login::fromJson(
        QJsonObject { { "token", "t" }, { "futuresUserID", 42 }, { "secret", "s" } });
    ASSERT_TRUE(login);
    EXPECT_EQ(login->futuresUserId, 42);
    EXPECT_EQ(login->secret, "s");
    // state is declared last but written first, and secret is held by the record yet missing from
    // the text.
    EXPECT_EQ(login->toJson().toJson(), R"({"state":1,"futuresUserId":42,"token":"t"})");
    // The written form cannot be read back: the read key differs.
    EXPECT_FALSE(Login::fromJson(login->toJson().toJsonValue().toObject())->futuresUserId);
}

TEST(RecordCodec, NumbersKeepTheirValueThroughReadAndWrite)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. Passing through one would turn the
    // last digit into 2.
    auto big = codec::readText<ReqInt>(R"({"v":9007199254740993})");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->v, 9007199254740993LL);
    EXPECT_EQ(big->toJson().toJson(), R"({"v":9007199254740993})");

    // Qt reads 86.0 and 1e2 as whole numbers, so they are integers.
    EXPECT_EQ(codec::readText<ReqInt>(R"({"v":86.0})")->v, 86);
    EXPECT_EQ(codec::readText<ReqInt>(R"({"v":1e2})")->v, 100);
    // 4294967296 is 2^32, so cutting it to 32 bits would give 0. The read must fail instead of
    // wrapping.
    EXPECT_FALSE(codec::readText<DefInt100>(R"({"v":4294967296})")) << "beyond a 32-bit member";

    EXPECT_EQ(codec::readText<ReqNum>(R"({"v":12})")->toJson().toJson(), R"({"v":12})");
    EXPECT_EQ(codec::readText<ReqNum>(R"({"v":0.1})")->toJson().toJson(), R"({"v":0.1})");
    // The text is made from the parsed number, not from the source digits, so the trailing zero of
    // 12.50 is lost.
    EXPECT_EQ(codec::readText<AsText>(R"({"v":12.50})")->v, "12.5");
    // Truncation goes toward zero, where rounding down would give -4.
    EXPECT_EQ(codec::readText<Trunc>(R"({"v":-3.9})")->v, -3);
}

// Near 2^63 doubles are 2048 apart: 2^63 itself and -2^63 - 1024 (which rounds to -2^63)
// are past a 64-bit member, the double just below 2^63 is not.
TEST(RecordCodec, SixtyFourBitRangeIsExact)
{
    // Converting an out-of-range double to an integer is undefined in C++, so the limits have to
    // be checked before the conversion. 1e300 stands for values far outside, the others for the
    // edges.
    const struct
    {
        const char *json;
        std::optional<qint64> value; // nothing: refused
    } cases[] = {
        { R"({"v":9223372036854775808})", std::nullopt },
        { R"({"v":-9223372036854776832})", std::nullopt },
        { R"({"v":1e300})", std::nullopt },
        { R"({"v":9223372036854774784})", 9223372036854774784LL },
        { R"({"v":-9223372036854774784})", -9223372036854774784LL },
    };
    for (const auto &c : cases) {
        // Both integer rules read the same text and share one expected value, so their limits
        // cannot drift apart.
        const auto whole = codec::readText<ReqInt>(c.json);
        const auto cut = codec::readText<Trunc>(c.json);
        EXPECT_EQ(whole ? std::optional(whole->v) : std::nullopt, c.value) << "integer " << c.json;
        EXPECT_EQ(cut ? std::optional(cut->v) : std::nullopt, c.value) << "truncated " << c.json;
    }
}

TEST(RecordCodec, ListsOfRecordsReadAsAWhole)
{
    // readList takes a bare array, with no record around it.
    const auto list = codec::readList<Inner>(QJsonArray { QJsonObject { { "name", "a" } } });
    ASSERT_TRUE(list);
    EXPECT_EQ(list->at(0).name, "a");
    codec::Error error;
    // Both entries are broken, the second not even being an object, but the error names the first.
    // With no enclosing key the path starts at the index.
    EXPECT_FALSE(codec::readList<Inner>(QJsonArray { QJsonObject {}, 3 }, &error));
    EXPECT_EQ(error.text(), "[0].name: required key is missing");
    EXPECT_EQ(codec::writeValue(*list).toJson(), R"([{"name":"a"}])");
}

} // namespace
