#pragma once
// The financing dialogs against the in-process test peer: the demo user logged in, whose
// contract in effect the dialogs act on, and the records' reload event counted.

#include <QJsonArray>
#include <QLabel>
#include <QTest>

#include "dialog/trade/funds_fixture.h"
#include "finance_apply_modes.h"
#include "pages/mine/mine_finance_record/resp_finance_record.h"
#include "utils/eventbus/setting_eventbus.h"

class FinanceDialogTest : public fundstest::FundsPeerTest
{
protected:
    void SetUp() override
    {
        FundsPeerTest::SetUp();
        logIn();
        m_refresh = settingEventBus().on<RefreshFinanceRecord>(
            [this](const RefreshFinanceRecord &) { ++m_refreshes; });
    }
    void TearDown() override
    {
        m_refresh = {};
        Messages::instance()->setLocale(QStringLiteral("zh_CN"));
        FundsPeerTest::TearDown();
    }

    // The demo user's contract in effect as the records hold it; `renewalType` set on the peer
    // too when given.
    RespFinanceRecord contract(std::optional<int> renewalType = std::nullopt)
    {
        QJsonObject json = account().financeRecords.at(0).toObject();
        if (renewalType) {
            json.insert("renewalType", *renewalType);
            account().financeRecords.replace(0, json);
        }
        std::optional<RespFinanceRecord> record = RespFinanceRecord::fromJson(json);
        EXPECT_TRUE(record);
        return record.value_or(RespFinanceRecord());
    }
    QJsonObject peerContract() { return account().financeRecords.at(0).toObject(); }

    static QString text(QWidget *root, const char *name)
    {
        QLabel *label = root ? root->findChild<QLabel *>(QString::fromUtf8(name)) : nullptr;
        return label ? label->text() : QStringLiteral("<none>");
    }

    kit::Subscription m_refresh;
    int m_refreshes = 0;
};
