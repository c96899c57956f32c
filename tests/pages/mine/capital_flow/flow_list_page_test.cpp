/*
 * Checks how capital-flow rows turn into text, colour and columns, without a peer or a login. Rows
 * are built by hand with row(), and the first three tests pass them to static functions of
 * FlowListPage along with the Chinese name of the record type, which decides the fields and
 * formats used. The later tests build whole pages from rows and a translated label, then read the
 * headers and cells back. The fixture sets Chinese before each test, since the expected texts
 * depend on the interface language.
 */
#include <QLabel>
#include <QScrollArea>
#include <gtest/gtest.h>

#include "pages/mine/capital_flow/flow_list_page.h"
#include "pages/trade/order_test_support.h"
#include "test_support.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"

namespace {

// Builds a row from field names and texts; fields not named keep their defaults, which the tests
// use as "absent". A key missing from the chain below is dropped without a failure, so a misspelt
// key looks like an absent field.
FundDetailsInfo row(std::initializer_list<std::pair<const char *, QString>> texts,
                    qint64 direction = 0)
{
    FundDetailsInfo r;
    for (const auto &[key, value] : texts) {
        const QString k = QString::fromUtf8(key);
        if (k == "money")
            r.money = value;
        else if (k == "targetMoney")
            r.targetMoney = value;
        else if (k == "currency")
            r.currency = value;
        else if (k == "targetCurrency")
            r.targetCurrency = value;
        else if (k == "typestr")
            r.typestr = value;
        else if (k == "statusStr")
            r.statusStr = value;
        else if (k == "mark")
            r.mark = value;
        else if (k == "stockName")
            r.stockName = value;
        else if (k == "stockCode")
            r.stockCode = value;
        else if (k == "sourceAccount")
            r.sourceAccount = value;
        else if (k == "targetAccount")
            r.targetAccount = value;
        else if (k == "createDate")
            r.createDate = value;
        else if (k == "tradeTime")
            r.tradeTime = value;
        else if (k == "checkdate")
            r.checkdate = value;
    }
    r.direction = direction;
    return r;
}

const QColor kNormal; // invalid: the palette's text colour
const QColor kRed(FlowListPage::kRed);
const QColor kGreen(FlowListPage::kGreen);

// There is no TearDown here, so a test that changes the locale sets it back itself.
class FlowListPageTest : public testing::Test
{
protected:
    void SetUp() override { ordertest::useChinese(); }
};

TEST_F(FlowListPageTest, AmountOfTheSharedLayoutBySignDirectionAndType)
{
    // The type picks the field: dividends take targetMoney (80, not 9), and interest ignores money
    // altogether. Direction 2 puts a minus before transfers, direction 1 does not. Amounts get two
    // decimals and thousands separators, so 0.125 becomes "0.13". Absent or empty text gives "--",
    // while text that is no number gives an empty string. Zero depends on the type: "0.00" for
    // profit and loss, "--" for the option fee.
    const struct
    {
        const char *type;
        FundDetailsInfo row;
        QString money;
        QColor color;
    } cases[] = {
        { "盈亏记录", row({ { "money", "12.5" } }), "+12.50", kRed },
        { "盈亏记录", row({ { "money", "-3" } }), "-3.00", kGreen },
        { "盈亏记录", row({ { "money", "0" } }), "0.00", kNormal },
        { "盈亏记录", row({}), "--", kNormal },
        { "盈亏记录", row({ { "money", "n/a" } }), "", kNormal },
        { "资金划转记录", row({ { "money", "1000" } }, 2), "-1,000.00", kNormal },
        { "资金划转记录", row({ { "money", "1000" } }, 1), "1,000.00", kNormal },
        { "机构内转记录", row({ { "money", "1000" } }, 2), "-1,000.00", kNormal },
        { "机构内转记录", row({ { "money", "" } }, 2), "--", kNormal },
        { "提现记录", row({ { "money", "1234567.891" } }), "1,234,567.89", kNormal },
        { "手续费记录", row({ { "money", "0.125" } }), "0.13", kNormal },
        { "红利税费记录", row({ { "money", "9" }, { "targetMoney", "80" } }), "80.00", kRed },
        { "结息记录", row({ { "money", "9" } }), "--", kNormal },
        { "结息记录", row({ { "targetMoney", "x" } }), "", kNormal },
        { "期权费记录", row({ { "targetMoney", "0" } }), "--", kNormal },
        { "期权费记录", row({ { "targetMoney", "" } }), "--", kNormal },
        { "期权收益记录", row({ { "targetMoney", "2600.4" } }), "2,600.40", kNormal },
    };
    for (const auto &c : cases) {
        const QString type = QString::fromUtf8(c.type);
        SCOPED_TRACE(type.toStdString() + " " + c.money.toStdString());
        EXPECT_EQ(FlowListPage::getMoney(c.row, type), c.money);
        // kNormal is an invalid QColor, and an invalid colour does not equal a valid black, so
        // this tells "no colour chosen" from a dark one.
        EXPECT_EQ(FlowListPage::getMoneyColor(c.row, type), c.color);
    }
}

TEST_F(FlowListPageTest, CurrencyTimeAndRemarkOfTheSharedLayoutFollowTheType)
{
    // Both currencies and both times differ, so a result shows which field was read. For example,
    // fees use tradeTime, ending in 09:31:12, and transfers use createDate, ending in 09:30:00.
    // The target account is left out on purpose for the transfer remarks.
    const FundDetailsInfo r = row({ { "currency", "HKD" },
                                    { "targetCurrency", "CNH" },
                                    { "typestr", "出金" },
                                    { "mark", "月结息" },
                                    { "stockName", "騰訊控股" },
                                    { "stockCode", "00700" },
                                    { "sourceAccount", "A1" },
                                    { "createDate", "2024-05-01 09:30:00" },
                                    { "tradeTime", "2024-05-01 09:31:12" } });
    const struct
    {
        const char *type;
        QString currency, time, mark;
    } cases[] = {
        { "提现记录", "HKD", "2024-05-01 09:30:00", "出金" },
        { "红利税费记录", "CNH", "2024-05-01 09:30:00", "出金" },
        { "手续费记录", "HKD", "2024-05-01 09:31:12", "騰訊控股00700" },
        { "盈亏记录", "HKD", "2024-05-01 09:31:12", "騰訊控股00700" },
        // an absent account shows as the empty text inside the remark
        { "资金划转记录", "HKD", "2024-05-01 09:30:00", "转出账户：A1，转入账户：" },
        { "机构内转记录", "HKD", "2024-05-01 09:30:00", "转出账户：A1，转入账户：" },
        { "结息记录", "CNH", "2024-05-01 09:30:00", "月结息" },
        { "期权费记录", "CNH", "2024-05-01 09:30:00", "月结息" },
        { "期权收益记录", "CNH", "2024-05-01 09:30:00", "月结息" },
    };
    for (const auto &c : cases) {
        const QString type = QString::fromUtf8(c.type);
        SCOPED_TRACE(type.toStdString());
        EXPECT_EQ(FlowListPage::getCurrency(r, type), c.currency);
        EXPECT_EQ(FlowListPage::getTime(r, type), c.time);
        EXPECT_EQ(FlowListPage::getMark(r, type), c.mark);
    }
}

TEST_F(FlowListPageTest, StatusColoursByTheTextAsReceived)
{
    const QColor blue(FlowListPage::kBlue), gold(FlowListPage::kGold);
    // The match is exact and untrimmed: "审核中" is gold, but the same text with a trailing space
    // falls through to the normal colour, as do unknown and empty statuses.
    const QList<std::pair<QString, QColor>> cases {
        { "入账中", blue }, { "失败", kRed },    { "拒绝", kRed },      { "处理中", gold },
        { "待审核", gold }, { "登记", gold },    { "审核中", gold },    { "成功", kNormal },
        { "未知", kNormal }, { "", kNormal },    { "审核中 ", kNormal },
    };
    for (const auto &[status, color] : cases)
        EXPECT_EQ(FlowListPage::getStatusColor(status), color) << status.toStdString();
}

TEST_F(FlowListPageTest, ThreeLayoutsWithTheirHeadersAndCells)
{
    // The row has no credited currency or amount, so the cells for them show what an absent value
    // becomes. In this layout a missing amount reads "0.00", while the exchange layout leaves its
    // amount-in cell empty.
    const QList<FundDetailsInfo> deposits {
        row({ { "currency", "HKD" }, { "money", "20000" }, { "statusStr", "拒绝" },
              { "typestr", "入金" } }),
    };
    FlowListPage deposit(deposits, tr_("入金记录"));
    EXPECT_EQ(deposit.layout(), FlowListPage::Layout::Deposit);
    EXPECT_EQ(deposit.headerTexts(),
              QStringList({ "发起币种", "发起金额", "到账币种", "到账金额", "类型", "状态",
                            "发起时间", "审核时间" }));
    EXPECT_EQ(deposit.cell(0, 1)->text(), QStringLiteral("20,000.00"));
    EXPECT_EQ(deposit.cell(0, 3)->text(), QStringLiteral("0.00")) << "absent credited amount";
    EXPECT_EQ(deposit.cell(0, 5)->text(), QStringLiteral("拒绝"));
    // The status colour is carried by the label's palette, under the WindowText role.
    EXPECT_EQ(deposit.cell(0, 5)->palette().color(QPalette::WindowText), kRed);

    // Long enough not to fit its column when the page is 900 wide; a shorter remark would not be
    // cut and the ellipsis check would fail.
    const QString remark = QStringLiteral("港币兑换人民币，用于A股交易结算，按当日牌价成交，手续费另计");
    FlowListPage exchange({ row({ { "money", "7800" }, { "mark", remark } }) }, tr_("换汇记录"));
    exchange.resize(900, 200);
    // The remark is cut to the width its cell gets, so the page is sized, shown and its events are
    // run before the text is read.
    exchange.show();
    testsupport::drainEvents();
    EXPECT_EQ(exchange.layout(), FlowListPage::Layout::Exchange);
    EXPECT_EQ(exchange.headerTexts().at(3), QStringLiteral("换汇换入"));
    EXPECT_EQ(exchange.cell(0, 3)->text(), QString()) << "absent amount in: empty";
    QLabel *mark = exchange.cell(0, 4);
    EXPECT_TRUE(mark->text().endsWith(QChar(0x2026))) << mark->text().toStdString();
    EXPECT_LT(mark->text().size(), remark.size());
    // The cut text loses its end, so the tool tip is where the full remark stays readable.
    EXPECT_EQ(mark->toolTip(), remark);

    FlowListPage other({ row({ { "typestr", "出金" }, { "money", "5000" } }) }, tr_("提现记录"));
    EXPECT_EQ(other.layout(), FlowListPage::Layout::Other);
    EXPECT_EQ(other.headerTexts(),
              QStringList({ "币种", "金额", "类型", "状态", "发起时间", "备注" }));
    EXPECT_EQ(other.cell(0, 2)->text(), QStringLiteral("出金"));
    EXPECT_EQ(other.cell(0, 5)->text(), QStringLiteral("出金")) << "typestr under 备注 too";
    EXPECT_EQ(other.cell(0, 3)->text(), QString()) << "absent status";

    FlowListPage empty({}, tr_("提现记录"));
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_EQ(empty.headerTexts().size(), 6) << "the header stays";
}

TEST_F(FlowListPageTest, EnglishLabelsChooseTheSameLayouts)
{
    Messages::instance()->setLocale(QStringLiteral("en_US"));
    // tr_() yields the English label here, yet the page reports the Chinese name as its type. The
    // layout choice and the amount rules therefore work the same in either language.
    FlowListPage exchange({}, tr_("换汇记录"));
    EXPECT_EQ(exchange.layout(), FlowListPage::Layout::Exchange);
    EXPECT_EQ(exchange.type(), QStringLiteral("换汇记录"));
    // The plus sign and the red belong to "盈亏记录" alone among the types with a plain money amount,
    // so they prove that the English label was mapped back before formatting.
    FlowListPage pnl({ row({ { "money", "12.5" } }) }, tr_("盈亏记录"));
    EXPECT_EQ(pnl.cell(0, 1)->text(), QStringLiteral("+12.50"));
    EXPECT_EQ(pnl.cell(0, 1)->palette().color(QPalette::WindowText), kRed);
    // Puts the locale back for the tests that follow, as the fixture does not do it on the way
    // out.
    Messages::instance()->setLocale(QStringLiteral("zh_CN"));
}

} // namespace
