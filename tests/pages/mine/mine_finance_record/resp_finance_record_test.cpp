/*
 * Checks how a financing record is read from JSON and written back. Reading is strict: a missing
 * or mistyped key yields no record, and the error names that key. enRealCash is the exception,
 * since it turns whatever it finds into text. Each test starts from the same complete object and
 * changes single keys.
 */
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "pages/mine/mine_finance_record/resp_finance_record.h"

namespace {

// Builds a new object on each call, so a case can spoil its copy without touching the next one.
QJsonObject demoRecord()
{
    return QJsonDocument::fromJson(R"({
        "id": 77, "businessType": "3", "accountNo": "80001234", "leverRate": "1:2",
        "yearRate": "6.8%", "closeLine": "110%", "warnLine": "130%", "effectMonth": "3个月",
        "takeEffectDate": "2024-05-02", "expireDate": "2024-08-02", "status": "生效中",
        "statusVal": "effect", "applyDate": "2024-04-30 09:30:00", "enCreditCash": 200000.0,
        "enRealCash": "100000", "enCreditCashCurrency": "HKD", "enRealCashCurrency": "HKD",
        "stopCheckDate": "", "stopSubmitDate": "", "changeContractButton": 1,
        "stopContractButton": 1, "renewalType": 1, "renewalTypeStr": "自动续期"
    })")
        .object();
}

} // namespace

TEST(RespFinanceRecordTest, ThePeersRecordReadsAndWritesBackItsKeysInOrder)
{
    codec::Error error;
    const auto record = RespFinanceRecord::fromJson(demoRecord(), &error);
    ASSERT_TRUE(record) << error.text().toStdString();
    EXPECT_EQ(record->id, 77);
    EXPECT_EQ(record->statusVal, "effect");
    EXPECT_EQ(record->enRealCash, "100000");
    EXPECT_EQ(record->renewalType, 1);
    EXPECT_FALSE(record->selected);

    // QJsonObject sorts its keys, so the order checked here can only come from the record's own
    // writer.
    const QByteArray text = record->toJson().toJson();
    EXPECT_TRUE(text.startsWith("{\"id\":77,\"businessType\":\"3\",\"accountNo\":\"80001234\""))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\"renewalType\":1,\"renewalTypeStr\":\"自动续期\"}"))
        << text.toStdString();
    // The selection flag belongs to the page and must not be written out.
    EXPECT_FALSE(text.contains("selected"));
}

TEST(RespFinanceRecordTest, AMissingOrMistypedKeyRefusesTheRecord)
{
    struct Case
    {
        const char *key;
        QJsonValue value; // undefined: the key is removed
    };
    // A null is refused just like a missing key, 1.5 is no whole number, and neither text for a
    // number nor a number for text is converted.
    const Case cases[] = {
        { "statusVal", QJsonValue(QJsonValue::Undefined) },
        { "statusVal", QJsonValue() },
        { "id", QStringLiteral("77") },
        { "renewalType", 1.5 },
        { "enCreditCash", QStringLiteral("200000") },
        { "expireDate", 20240502 },
    };
    for (const Case &c : cases) {
        QJsonObject json = demoRecord();
        if (c.value.isUndefined())
            json.remove(c.key);
        else
            json.insert(c.key, c.value);
        codec::Error error;
        EXPECT_FALSE(RespFinanceRecord::fromJson(json, &error)) << c.key;
        EXPECT_EQ(error.path, QString::fromLatin1(c.key));
    }

    // enRealCash takes the text form of whatever it holds.
    QJsonObject json = demoRecord();
    json.remove("enRealCash");
    // A missing key reads as the text "null" and does not refuse the record.
    EXPECT_EQ(RespFinanceRecord::fromJson(json)->enRealCash, "null");
    json.insert("enRealCash", 1500.5);
    EXPECT_EQ(RespFinanceRecord::fromJson(json)->enRealCash, "1500.5");
}
