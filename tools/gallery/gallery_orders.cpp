// Today's orders: the tab with marked rows, a sort mark and rows being cancelled; the cancel
// confirmation and the report of refused cancels.
#include <QHeaderView>
#include <QTableView>

#include "gallery.h"
#include "kit/registry.h"
#include "pages/trade/order_list/trade_order_list_logic.h"
#include "pages/trade/order_list/trade_order_list_model.h"
#include "pages/trade/order_list/trade_order_list_page.h"
#include "utils/translation/translate.h"
#include "widgets/tip_dialog.h"
#include "widgets/trade_dialog.h"

namespace {

// Turns a fixed set of orders into three pictures for each theme and locale: the order list, the
// same list narrowed and scrolled sideways, and the two cancel dialogs. The rows go into the
// page's logic, which sorts them and marks some; the picture code then changes one marked row in
// place and asks the logic to refresh it. Queued updates have to be flushed and the event loop
// settled before a picture is taken. The page is gone before the registry is cleared for the next
// pass.
StockOrderListInfo order(qint64 no, const char *code, const char *name, const char *currency,
                         int flag, const char *status, const char *statusStr, double price,
                         qint64 amount, qint64 dealt, const char *time, const char *innerCode)
{
    StockOrderListInfo o;
    o.orderNo = no;
    o.contractNo = QString::fromUtf8(code);
    o.contractName = QString::fromUtf8(name);
    o.currency = QString::fromUtf8(currency);
    o.tradeFlag = flag;
    o.tradeFlagStr = flag == 1 ? QStringLiteral("买入") : QStringLiteral("卖出");
    o.status = QString::fromUtf8(status);
    o.statusStr = QString::fromUtf8(statusStr);
    o.orderPrice = price;
    // No average price without a fill: order 1001 has 0 dealt and gets 0, while 1002 with 1000 of
    // 2000 dealt gets its order price, 5.12.
    o.avgPrice = dealt > 0 ? price : 0;
    o.orderAmount = amount;
    o.dealAmount = dealt;
    o.typeStr = QStringLiteral("限价单");
    o.orderDate = QStringLiteral("2026-12-15 ") + QString::fromUtf8(time);
    o.dModifyTime = o.orderDate;
    o.innerCode = QString::fromUtf8(innerCode);
    return o;
}

// Builds new rows on each call, so the status that renderOrderList overwrites in one pass does not
// reach the next one.
QList<StockOrderListInfo> sampleOrders()
{
    return {
        order(1001, "00700", "长城科技", "HKD", 1, "1", "已报", 368.4, 500, 0, "09:35:12",
              "00700_XHKG"),
        order(1002, "00939", "建设银行", "HKD", 2, "3", "部成", 5.12, 2000, 1000, "10:02:40",
              "00939_XHKG"),
        order(1003, "AAPL", "苹果公司", "USD", 1, "7", "已成", 189.25, 10, 10, "10:11:03",
              "AAPL_XNAS"),
        order(1004, "600519", "贵州茅台", "CNH", 2, "4", "待撤", 1688.0, 100, 0, "11:20:09",
              "600519_XSHG"),
        order(1005, "601963", "重庆银行", "CNH", 1, "5", "废单", 7.86, 3000, 0, "13:02:44",
              "601963_XSHG"),
        order(1006, "00939", "建设银行", "HKD", 1, "6", "部成待撤", 5.12, 4000, 1500, "13:30:18",
              "00939_XHKG"),
        order(1007, "00700", "长城科技", "HKD", 2, "8", "已撤", 368.4, 200, 0, "14:10:02",
              "00700_XHKG"),
        order(1008, "AAPL", "苹果公司", "USD", 2, "9", "部撤", 189.25, 30, 10, "14:40:57",
              "AAPL_XNAS"),
    };
}

} // namespace

void gallery::renderOrderList(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            {
                TradeOrderListPage page;
                page.resize(1100, 380);
                TradeOrderListLogic *logic = page.logic();
                logic->setRows(sampleOrders());
                logic->sortOrderPrice();
                const auto &rows = logic->state().showList;
                // These are positions in showList after the sort call, not in sampleOrders(), so a
                // different sort marks different orders.
                for (int i : { 0, 2, 3 })
                    logic->onOrderChoose(rows.at(i));
                // The first marked row's cancel was sent.
                rows.at(0)->status = TradeOrderListLogic::cancellingStatus;
                rows.at(0)->statusStr = tr_("撤单中");
                // The status was written straight into the row, past the logic, so the refresh has
                // to be requested here by id.
                logic->update({ TradeOrderListLogic::itemId });
                page.show();
                settle();
                logic->flushUpdates();
                settle();
                saveSheet({ &page }, QStringLiteral("%1/orders_list_%2.png").arg(folder, tag));
                page.table()->horizontalHeader()->setOffset(0);
                // Narrower than the first picture's 1100, to leave columns outside the view for
                // the scroll to column 13 to bring in.
                page.resize(640, 380);
                settle();
                page.table()->scrollTo(page.model()->index(0, 13));
                settle();
                saveSheet({ &page },
                          QStringLiteral("%1/orders_list_scrolled_%2.png").arg(folder, tag));
            }
            TradeDialog confirm(tr_("撤单"), tr_("您确认将所选委托合约撤销吗?"), {});
            confirm.adjustSize();
            TipDialog report(tr_("提示"),
                             QStringLiteral("长城科技:委托已成交，不能撤单\n贵州茅台:")
                                 + tr_("服务请求失败（网络异常）") + QStringLiteral("\n"));
            report.adjustSize();
            // The qualified call runs QWidget's own show() even if the dialog class declares
            // another one under that name.
            confirm.QWidget::show();
            report.QWidget::show();
            settle();
            saveSheet({ &confirm, &report },
                      QStringLiteral("%1/orders_dialogs_%2.png").arg(folder, tag));
            // The page's block has already closed, so no page of this pass outlives the
            // controllers dropped here.
            kit::Registry::instance().clear();
            settle();
        }
    }
}
