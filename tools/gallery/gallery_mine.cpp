// The mine tab for each account state and institution role, the field explanation, today's
// rates and the currency exchange.
#include "dialog/mine/exchange_page.h"
#include "dialog/mine/today_rate_page.h"
#include "gallery.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/mine/fund_page.h"
#include "pages/mine/mine_page.h"
#include "widgets/my_alert_field_page.h"

namespace {

// The main window's controller without its loads: the gallery fills the session.

std::shared_ptr<UnitAssetInfo> asset(const char *currency, double cash, double level)
{
    // The amounts are fractions of cash, so they stay consistent. For 1,250,000, fycash is
    // 1,025,000 and wccash 225,000, which add up to cash again.
    auto a = std::make_shared<UnitAssetInfo>();
    a->currency = currency;
    a->currentCash = cash;
    a->realcash = cash;
    a->fycash = cash * 0.82;
    a->wccash = cash * 0.18;
    a->wtbzj = cash * 0.02;
    a->levelnum = level;
    a->riskRate = 0.18;
    a->totalValue = cash * 0.6;
    a->totalValuecy = cash * 0.05;
    a->totalyk = cash * 0.031;
    // Negative on purpose beside a positive totalyk and a zero todayyk: 1,250,000 gives -15,000,
    // 38,750 and 0, so one page shows the three signs.
    a->holdyk = -cash * 0.012;
    a->todayyk = 0;
    a->netIncome = cash * 0.9;
    a->totalTransfercash = 1000;
    return a;
}

} // namespace

// Writes one sheet per account state and one with three dialogs, for every theme and locale. One
// MainLogic serves the whole run, so the registry must not be cleared inside the loops: main and s
// would be left dangling.
void gallery::renderMine(const QString &folder)
{
    // Registered under MainLogic, not its own class, so that lookups by the base type find it. The
    // registry takes ownership and main is only borrowed.
    auto *main = kit::Registry::instance().put<MainLogic>(std::make_unique<gallery::QuietMain>());
    MainState &s = main->state();
    DBUser user;
    user.userId = 10086;
    user.realName = QStringLiteral("陈大文");
    user.male = QStringLiteral("1");
    user.annualState = 1;
    s.user = user;
    DBUserTradeAccount account;
    account.accountNo = QStringLiteral("80012345");
    s.tradeAccount = account;
    s.hkdUnitAsset = asset("HKD", 1250000.0, 1);
    s.cnhUnitAsset = asset("CNH", 480000.0, 0);

    // Each row pairs a login type with a role. The name goes into the file name, so it must be
    // unique, or a later picture would overwrite an earlier one.
    const struct
    {
        int loginType;
        int role;
        const char *name;
    } states[] = { { 2, 0, "person" },
                   { 2, 1, "organ1" },
                   { 2, -1, "organ-1" },
                   { 1, 0, "notlogged" },
                   { 0, 0, "noaccount" } };
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            for (const auto &st : states) {
                // Both values are set before the page is constructed, so it is built for this
                // state and needs no update. For the third row the file name starts with
                // mine_tab_organ-1.
                s.loginType = st.loginType;
                s.organUserType = st.role;
                MinePage page;
                page.resize(1280, 800);
                page.show();
                settle();
                saveSheet(
                    { &page },
                    folder
                        + QStringLiteral("/mine_tab_%1_%2.png").arg(QLatin1String(st.name), tag));
            }
            {
                // At this point s still holds the last row of the table, loginType 0 and role 0,
                // and the dialogs are built under that state.
                FundPage fund;
                TodayRatePage rates;
                rates.logic()->state().cnyHkdSell = QStringLiteral("1.0731");
                rates.logic()->state().cnyHkdBuy = QStringLiteral("1.0892");
                rates.logic()->state().cnyCnhSell = QStringLiteral("0.9990");
                rates.logic()->update();
                ExchangePage exchange;
                exchange.logic()->changeIndex(0);
                // The amount goes in through the visible field, not through the state, after the
                // index has been chosen.
                exchange.amountField()->setText(QStringLiteral("12345.6"));
                // No state was written for this page, so it can be sized at once. The other two
                // are sized after their flushes, when their texts are in place.
                fund.adjustSize();
                settle();
                rates.logic()->flushUpdates();
                exchange.logic()->flushUpdates();
                rates.adjustSize();
                exchange.adjustSize();
                settle();
                saveSheet({ &fund, &rates, &exchange },
                          folder + QStringLiteral("/mine_dialogs_%1.png").arg(tag));
            }
        }
    }
    // Only this entry is removed, after the last page that could use it is gone.
    kit::Registry::instance().remove<MainLogic>();
    settle();
}
