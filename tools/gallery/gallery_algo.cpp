// Algorithmic orders: the tab with a chosen row and every set of links, the detail of a TWAP
// and of a Trigger order, and the two stop confirmations.
#include "gallery.h"
#include "kit/registry.h"
#include "pages/trade/algo/detail/trade_algorithm_detail_page.h"
#include "pages/trade/algo/logic/trade_algorithm_logic.h"
#include "pages/trade/algo/view/trade_algorithm_over.h"
#include "pages/trade/algo/view/trade_algorithm_page.h"
#include "pages/trade/algo/view/trade_over_and_revocation.h"

namespace {

// Builds one sample order from the few fields that differ between rows; the rest are fixed, so the
// pictures stay comparable. The texts are UTF-8 literals, hence fromUtf8(). The uid follows the
// id: id 3 gives 915010003.
TradeAlgorithmDetail parent(qint64 id, const char *algo, const char *name, const char *code,
                            bool buy, const char *price, const char *status,
                            const char *statusName)
{
    TradeAlgorithmDetail d;
    d.id = id;
    d.uid = 915010000 + id;
    d.algoName = QString::fromUtf8(algo);
    d.name = QString::fromUtf8(name);
    d.code = QString::fromUtf8(code);
    d.innerCode = QString::fromUtf8(code) + QStringLiteral("_XHKG");
    d.price = QString::fromUtf8(price);
    d.num = QStringLiteral("100000");
    d.tradeType = buy ? 1 : 2;
    d.tradeTypeName = buy ? QStringLiteral("买") : QStringLiteral("卖");
    d.startTime = QStringLiteral("2026-12-15 09:30:00");
    d.endTime = QStringLiteral("2026-12-15 15:30:00");
    d.weiTuoRate = QStringLiteral("30%");
    d.cengJiaoRate = QStringLiteral("12%");
    d.status = QString::fromUtf8(status);
    d.statusName = QString::fromUtf8(statusName);
    d.priceTypeName = QStringLiteral("限价");
    d.createTime = QStringLiteral("2026-12-15 09:29:41");
    d.mark = QString();
    // Only a Trigger order carries a condition, a trigger price and a remark; for the others these
    // keep their defaults or stay empty.
    if (d.algoName == QStringLiteral("Trigger")) {
        d.trigger_condition = QStringLiteral(">=");
        d.trigger_price = QStringLiteral("193.04");
        d.mark = QStringLiteral("价格达到后执行");
    }
    return d;
}

// The order of the rows matters, as the renderer picks them by index: 0 is the TWAP detail, 1 the
// chosen row of the tab and 2 the Trigger detail. The statuses differ on purpose of the links, and
// the last row has none at all.
QList<TradeAlgorithmDetail> sampleParents()
{
    return {
        parent(1, "TWAP", "騰訊控股", "00700", true, "368.40", "1", "执行中"),
        parent(2, "VWAP", "建设银行", "00939", false, "5.12", "2", "已暂停"),
        parent(3, "Trigger", "苹果公司", "AAPL", true, "189.25", "2", "等待触发"),
        parent(4, "TWAP", "贵州茅台", "600519", true, "1688.00", "3", "已完成"),
        parent(5, "VWAP", "重庆银行", "601963", false, "7.86", "", ""),
    };
}

} // namespace

// Saves four pictures for each pair of theme and locale, 16 in all, with both in the file name so
// that no pass overwrites another. Theme and locale are set before the widgets are made.
void gallery::renderAlgorithmOrders(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            {
                TradeAlgorithmPage page;
                page.resize(1200, 300);
                TradeAlgorithmLogic *logic = page.logic();
                // Lets the work queued by building the page run first, so that it cannot interfere
                // with the sample rows set next.
                settle();
                QList<TradeAlgorithmState::Row> rows;
                for (const TradeAlgorithmDetail &d : sampleParents())
                    rows.append(std::make_shared<TradeAlgorithmDetail>(d));
                logic->state().algoList = rows;
                logic->update();
                // Passes the same shared pointer that algoList holds; a new copy of the order
                // would be a different object from the row in the list.
                logic->onAlgoClick(rows.at(1));
                page.show();
                settle();
                // Pushes out updates still waiting after the click, and the settle() that follows
                // lets their redraws finish before the picture is taken.
                logic->flushUpdates();
                settle();
                saveSheet({ &page }, QStringLiteral("%1/algo_tab_%2.png").arg(folder, tag));
            }
            // The block above has already destroyed the page, so the registry is emptied with no
            // page alive and the next one starts without entries left from it.
            kit::Registry::instance().clear();
            settle();
            {
                const auto all = sampleParents();
                TradeAlgorithmDetailPage twap(all.at(0));
                twap.adjustSize();
                // The qualified call runs QWidget's own show(), whatever show() the page class may
                // declare.
                twap.QWidget::show();
                settle();
                saveSheet({ &twap }, QStringLiteral("%1/algo_detail_twap_%2.png").arg(folder, tag));
            }
            kit::Registry::instance().clear();
            settle();
            {
                TradeAlgorithmDetailPage trigger(sampleParents().at(2));
                trigger.adjustSize();
                trigger.QWidget::show();
                settle();
                saveSheet({ &trigger },
                          QStringLiteral("%1/algo_detail_trigger_%2.png").arg(folder, tag));
            }
            kit::Registry::instance().clear();
            settle();
            // Both confirmations go on one sheet, so they share a scope and stay alive until
            // saveSheet() has drawn them. The empty arguments are enough, as nothing is clicked
            // here.
            TradeAlgorithmOver over({});
            TradeOverAndRevocation revoke({});
            over.adjustSize();
            revoke.adjustSize();
            over.show();
            revoke.show();
            settle();
            saveSheet({ &over, &revoke }, QStringLiteral("%1/algo_stop_%2.png").arg(folder, tag));
        }
    }
}
