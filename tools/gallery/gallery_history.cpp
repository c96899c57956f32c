// The history tab (each sub-tab with sample rows), its date-range picker and the lending pool.
#include "gallery.h"
#include "kit/registry.h"
#include "pages/trade/history/order_deal_history_logic.h"
#include "pages/trade/history/order_hz_record_logic.h"
#include "pages/trade/history/order_record_history_logic.h"
#include "pages/trade/history/trade_history_page.h"
#include "pages/trade/pool/trade_pool_page.h"
#include "widgets/date_range_picker.h"

namespace {

// Pictures the history tab with each of its three sub-tabs, the date-range picker and the lending
// pool, for every theme and locale. renderHistory switches the sub-tab and settles, then
// fillHistory looks up the list logics in the registry and puts sample rows into those it finds.
// The switch must come first, because a logic that is not yet registered is skipped without a
// message. The registry is cleared once the history page is gone, and again after the pool.
void fillHistory(TradeHistoryLogic *history)
{
    auto &registry = kit::Registry::instance();
    // The lookup may give null, so each of the three lists is filled only when its logic exists.
    // The same function can therefore serve whichever sub-tab is open.
    if (auto *deals = registry.find<OrderDealHistoryLogic>()) {
        StockOrderDealInfo d;
        d.dealNo = 880012;
        d.contractName = QStringLiteral("腾讯控股");
        d.contractNo = QStringLiteral("00700");
        d.currency = QStringLiteral("HKD");
        d.tradeFlagStr = QStringLiteral("买入");
        d.tradePrice = 321.4;
        d.tradeNums = 12000;
        d.sxf = 1234.5;
        d.yk = 1234.5;
        d.tradeTime = QStringLiteral("2024-05-07 10:03:00");
        // Copies the first deal and changes its number, side and the sign of yk, so the sheet has
        // 1234.5 and -1234.5 in otherwise similar rows.
        StockOrderDealInfo e = d;
        e.dealNo = 880013;
        e.tradeFlagStr = QStringLiteral("卖出");
        e.yk = -1234.5;
        deals->state().dealList = { d, e };
        deals->update();
    }
    if (auto *hz = registry.find<OrderHzRecordLogic>()) {
        StockHzInfoModel m;
        m.name = QStringLiteral("浦发银行");
        m.code = QStringLiteral("600000");
        m.cny = QStringLiteral("CNY");
        m.tradeTypeName = QStringLiteral("买入");
        m.price = QStringLiteral("12.3");
        m.num = QStringLiteral("1500");
        m.money = QStringLiteral("1234.567");
        m.yk = QStringLiteral("-20");
        m.date = QStringLiteral("2024-05-07");
        StockHzInfoModel n = m;
        // This is the four-letter text, not an empty or null string. The row shows how the page
        // treats a value that is not a number, next to the -20 above it.
        n.yk = QStringLiteral("null");
        hz->state().hzList = { m, n };
        hz->update();
    }
    if (auto *records = registry.find<OrderRecordHistoryLogic>()) {
        StockOrderListInfo o;
        o.orderNo = 5512;
        o.contractName = QStringLiteral("腾讯控股");
        o.contractNo = QStringLiteral("00700");
        o.currency = QStringLiteral("HKD");
        o.tradeFlagStr = QStringLiteral("卖出");
        o.statusStr = QStringLiteral("部分成交");
        o.orderPrice = 12.5;
        o.orderAmount = 1000;
        // 400 of 1000 dealt fits the partly filled status text set above. Change them together.
        o.dealAmount = 400;
        o.typeStr = QStringLiteral("限价单");
        o.avgPrice = 3.456;
        o.orderDate = QStringLiteral("2024-05-07 09:31:00");
        o.dModifyTime = QStringLiteral("2024-05-07 09:35:00");
        records->state().orderList = { o };
        records->update();
    }
    // Comes last, after the lists have their rows, so the surrounding page is refreshed with the
    // final data.
    history->update();
}

} // namespace

namespace gallery {

// Writes five files per theme and locale: history_0 to history_2, the picker and the pool.
void renderHistory(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            {
                TradeHistoryPage page;
                // The size is fixed so the three tab sheets match. With the margins of saveSheet,
                // 1100 by 320 becomes a picture of 1140 by 360.
                page.resize(1100, 320);
                for (int tab = 0; tab < 3; ++tab) {
                    page.logic()->changeHistoryListType(tab);
                    // Work queued by the tab switch runs before the rows are written. The settle
                    // after fillHistory then brings the new rows to the screen.
                    settle();
                    fillHistory(page.logic());
                    settle();
                    saveSheet({ &page },
                              QStringLiteral("%1/history_%2_%3.png").arg(folder).arg(tab).arg(tag));
                }
            }
            // The page has been destroyed at the brace above, so nothing on screen still uses the
            // registered logics.
            kit::Registry::instance().clear();
            {
                DateRangePicker::Options options;
                options.firstDay = QDate(2023, 6, 1);
                options.lastDay = QDate(2024, 6, 15);
                // The chosen span, 3 to 12 June, lies inside firstDay and lastDay and leaves 13 to
                // 15 June free after it.
                options.start = QDate(2024, 6, 3);
                options.end = QDate(2024, 6, 12);
                options.cancelText = QStringLiteral("取消");
                options.confirmText = QStringLiteral("确定");
                DateRangePicker picker(options, {});
                saveSheet({ &picker }, QStringLiteral("%1/history_picker_%2.png").arg(folder, tag));
            }
            {
                TradePoolPage pool;
                pool.resize(1000, 240);
                TradePoolList a;
                a.stockname = QStringLiteral("腾讯控股");
                a.stockcode = QStringLiteral("00700");
                a.currency = QStringLiteral("HKD");
                a.totalCredit = 120000;
                a.availableCredit = -500;
                a.startdate = QStringLiteral("2024-04-01");
                a.enddate = QStringLiteral("2024-06-30");
                // The copy differs in stock, credit and selection, which puts a negative credit of
                // -500 beside a positive one and a selected row beside one left at its default.
                TradePoolList b = a;
                b.stockname = QStringLiteral("阿里巴巴");
                b.stockcode = QStringLiteral("09988");
                b.availableCredit = 42000;
                b.isSelected = true;
                pool.logic()->state().poolList = { a, b };
                // Called after the list is assigned, in place of a plain update. The rows already
                // stand in ascending code order, 00700 before 09988.
                pool.logic()->sortCode();
                settle();
                saveSheet({ &pool }, QStringLiteral("%1/pool_%2.png").arg(folder, tag));
            }
            kit::Registry::instance().clear();
        }
    }
}

} // namespace gallery
