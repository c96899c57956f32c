// The positions tab: rows of every market with a selected row, and its two confirmations.
#include "gallery.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/position/trade_position_page.h"
#include "utils/translation/translate.h"
#include "widgets/trade_dialog.h"

namespace {

// The main window's controller without its loads: the gallery fills its positions.

std::shared_ptr<StockPositionInfo> position(const char *no, const char *code, const char *name,
                                            const char *inner, const char *currency, int type,
                                            int openType, double avg, double price, qint64 held,
                                            double today, double rate)
{
    auto p = std::make_shared<StockPositionInfo>();
    p->no = no;
    p->contractNo = code;
    p->contractName = name;
    p->innerCode = inner;
    p->currency = currency;
    p->type = type;
    p->openType = openType;
    p->openTypeStr = openType == 1 ? QStringLiteral("多") : QStringLiteral("空");
    p->avgPrice = avg;
    p->currentPrice = price;
    p->holdCount = held;
    // A short position carries its available count as a negative number: 2000 held with openType 2
    // gives -2000, while holdCount stays positive.
    p->availableCount = openType == 1 ? held : -held;
    const double s = openType == 1 ? 1 : -1;
    // The sign s turns a falling price into a gain for a short: 601963 gives -1 * (7.86 - 8.1) *
    // 2000 = 480.
    p->holdYk = s * (price - avg) * double(held);
    p->todayYk = today;
    // A percentage of the cost price, so avg must not be zero. AAPL gives 9.25 / 180 * 100, about
    // 5.14.
    p->ykRatio = s * (price - avg) / avg * 100;
    p->totalValue = price * double(held);
    // The rate converts the row's own currency to HKD: 50 AAPL at 189.25 are 9462.5, times 7.8
    // makes 73807.5. HKD rows pass 1.
    p->hkdValue = p->totalValue * rate;
    p->marginRate = 0.3;
    return p;
}

} // namespace

void gallery::renderPositions(const QString &folder)
{
    // The registry owns the controller and files it under MainLogic, not QuietMain; the raw
    // pointer and the list reference below are good only until the remove at the end.
    auto *main = kit::Registry::instance().put<MainLogic>(std::make_unique<gallery::QuietMain>());
    auto &list = main->state().positionList;
    list.clear();
    // Rows are keyed by innerCode, which is how the AAPL row is found again for the click below.
    for (const auto &p : {
             position("1", "00700", "长城科技", "00700_XHKG", "HKD", 1, 1, 350.2, 368.4, 500, 3200, 1),
             position("2", "00939", "建设银行", "00939_XHKG", "HKD", 1, 1, 5.3, 5.12, 10000, -400, 1),
             position("3", "AAPL", "苹果公司", "AAPL_XNAS", "USD", 2, 1, 180.0, 189.25, 50, 87.5, 7.8),
             position("4", "600519", "贵州茅台", "600519_XSHG", "CNH", 3, 1, 1700.0, 1688.0, 100, 0, 1.08),
             position("5", "601963", "重庆银行", "601963_XSHG", "CNH", 3, 2, 8.1, 7.86, 2000, 100, 1.08),
         })
        list.insert(p->innerCode, p);

    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            {
                TradePositionPage page;
                page.resize(1000, 260);
                page.show();
                settle();
                page.logic()->sortPrice();
                page.logic()->onPositionClick(list.value("AAPL_XNAS"));
                // The page's logic and the main controller queue updates separately, so both are
                // flushed before the picture.
                page.logic()->flushUpdates();
                main->flushUpdates();
                settle();
                saveSheet({ &page }, folder + QStringLiteral("/position_tab_%1.png").arg(tag));
                // The main controller outlives the page and serves the next pass too, so the
                // selection is reset on it with a null row.
                main->onPositionClick(nullptr);
            }
            TradeDialog one(tr_("平仓"), tr_("您确认将所选持仓合约平仓吗?"), [] {});
            TradeDialog all(tr_("全部平仓"), tr_("您确认将所有持仓合约平仓吗?"), [] {});
            one.adjustSize();
            all.adjustSize();
            settle();
            saveSheet({ &one, &all }, folder + QStringLiteral("/position_dialogs_%1.png").arg(tag));
        }
    }
    // Comes after the last page has been destroyed; main and list dangle from here on.
    kit::Registry::instance().remove<MainLogic>();
    settle();
}
