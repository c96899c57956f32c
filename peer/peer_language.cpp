#include "peer_language.h"

#include <QList>
#include <QPair>

#include "peer_request.h"

namespace peer {

namespace {

// The words of the demo data a user reads in a list or a detail. Only whole values match: a
// value quoted exactly like this and nothing else.
const QList<QPair<QByteArray, QByteArray>> &englishWords()
{
    static const QList<QPair<QByteArray, QByteArray>> words = [] {
        const QList<QPair<const char *, const char *>> table = {
            { "买入", "Buy" },
            { "卖出", "Sell" },
            { "买", "Buy" },
            { "卖", "Sell" },
            { "多", "Long" },
            { "空", "Short" },
            { "限价单", "Limit Order" },
            { "限价", "Limit" },
            { "市价", "Market" },
            { "已报", "Submitted" },
            { "正报", "Submitting" },
            { "待撤", "Cancel Pending" },
            { "废单", "Rejected Order" },
            { "已成", "Filled" },
            { "部成", "Part Filled" },
            { "部成待撤", "Cancelling" },
            { "部撤", "Part Cancelled" },
            { "已撤", "Cancelled" },
            { "执行中", "Running" },
            { "已暂停", "Paused" },
            { "已终止", "Terminated" },
            { "已结束", "Ended" },
            { "已完成", "Completed" },
            { "等待触发", "Awaiting Trigger" },
            { "未知", "Unknown" },
            { "正常", "Normal" },
            { "成功", "Successful" },
            { "失败", "Failed" },
            { "拒绝", "Rejected" },
            { "审核拒绝", "Rejected on Review" },
            { "入账中", "Crediting" },
            { "登记", "Registered" },
            { "待审核", "Pending Review" },
            { "审核中", "Under Review" },
            { "变更审核中", "Change Under Review" },
            { "处理中", "Processing" },
            { "生效中", "In Effect" },
            { "待签署", "To Be Signed" },
            { "待签署协议", "Agreement To Be Signed" },
            { "行权审核中", "Exercise Under Review" },
            { "续期审核中", "Renewal Under Review" },
            { "终止审核中", "Termination Under Review" },
            { "已到期", "Expired" },
            { "现金交割", "Cash Settlement" },
            { "到期", "Expired" },
            { "自动续期", "Auto Renewal" },
            { "到期终止", "Terminate at Expiry" },
            { "1个月", "1 Month" },
            { "3个月", "3 Months" },
            { "6个月", "6 Months" },
            { "入金", "Deposit" },
            { "出金", "Withdrawal" },
            { "资金调拨", "Fund Transfer" },
            { "货币兑换", "Currency Exchange" },
            { "内部转账", "Internal Transfer" },
            { "利息结算", "Interest Settlement" },
            { "股息税", "Dividend Tax" },
            { "期权费", "Option Premium" },
            { "期权收入", "Option Income" },
            { "手续费", "Fee" },
            { "佣金", "Commission" },
            { "盈亏", "Profit and Loss" },
            { "储蓄卡", "Debit Card" },
            { "美式", "American" },
            { "香草", "Vanilla" },
        };
        QList<QPair<QByteArray, QByteArray>> out;
        for (const auto &[zh, en] : table)
            out.append({ '"' + QByteArray(zh) + '"', '"' + QByteArray(en) + '"' });
        return out;
    }();
    return words;
}

} // namespace

bool wantsEnglish(const PeerRequest &request)
{
    const auto en = QStringLiteral("en");
    if (request.json.value(QStringLiteral("lang")).toString() == en)
        return true;
    if (request.query.queryItemValue(QStringLiteral("lang")) == en)
        return true;
    const PeerPart *part = request.part(QStringLiteral("lang"));
    return part && part->data == "en";
}

QByteArray englishReplyBody(const QByteArray &body)
{
    QByteArray out = body;
    for (const auto &[zh, en] : englishWords())
        out.replace(zh, en);
    return out;
}

} // namespace peer
