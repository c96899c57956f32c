// The financing application panel (open form with choices, read-only form, role -1), the
// ratio-change dialog with its confirmation, and the expiry-way dialog.
#include <memory>

#include "dialog/finance/contract_change/contract_change_page.h"
#include "dialog/finance/contract_change/finance_apply_backups.h"
#include "dialog/finance/finance_expire_way/finance_expire_way_page.h"
#include "gallery.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/mine/finance_apply/finance_apply_page.h"

namespace {


// A running contract at ratio 1:2. Its id, 10811, is also the applyId of the read-only form, so
// the two must change together.
RespFinanceRecord contract()
{
    RespFinanceRecord r;
    r.id = 10811;
    r.leverRate = QStringLiteral("1:2");
    r.yearRate = QStringLiteral("6.8%");
    r.closeLine = QStringLiteral("110%");
    r.warnLine = QStringLiteral("130%");
    r.effectMonth = QStringLiteral("3个月");
    r.statusVal = QStringLiteral("effect");
    r.renewalType = 1;
    r.renewalTypeStr = QStringLiteral("自动续期");
    return r;
}

// Makes one item per pair of id and content, in the order given. The literals are read as UTF-8,
// which the Chinese contents need.
QList<ConfigurationItem> items(std::initializer_list<std::pair<const char *, const char *>> list)
{
    QList<ConfigurationItem> out;
    for (const auto &[id, content] : list)
        out << ConfigurationItem { QString::fromUtf8(id), QString::fromUtf8(content) };
    return out;
}

// Fills the panel's state as after the configuration and the client's choices.
void fillOpen(FinanceApplyPage &page)
{
    FinanceApplyState &s = page.logic()->state();
    // Zero goes with the open form here; the read-only form sets a contract's id instead.
    s.applyId = 0;
    s.effectMonthList = items({ { "1", "1个月" }, { "3", "3个月" }, { "6", "6个月" } });
    s.levelRateList = items({ { "2", "1:2" }, { "3", "1:3" } });
    // The warning and closing lines are keyed by the ratio's text, not by its id. The choice 1:3
    // has id 3 in levelRateList, but its lines are found under "1:3": 125% and 108%, the values
    // set below.
    s.warnLineList = items({ { "1:2", "130%" }, { "1:3", "125%" } });
    s.closeLineList = items({ { "1:2", "110%" }, { "1:3", "108%" } });
    // Each choice is stored as text and id, and both must match one entry of its list. The id 3 of
    // the period and the id 3 of the ratio belong to different lists.
    s.periodStr = QStringLiteral("3个月");
    s.periodId = QStringLiteral("3");
    s.ratioStr = QStringLiteral("1:3");
    s.ratioId = QStringLiteral("3");
    s.warnLineStr = QStringLiteral("125%");
    s.closeLineStr = QStringLiteral("108%");
    page.logic()->update();
}

} // namespace

// One main controller with a signed-in user and a trade account serves the whole run. The panels
// and dialogs are built and dropped inside it, and only the user's role changes on the way.
void gallery::renderFinanceApply(const QString &folder)
{
    // session refers to state inside the registered controller, so MainLogic has to stay
    // registered until the loops are done.
    MainState &session
        = kit::Registry::instance().put<MainLogic>(std::make_unique<gallery::QuietMain>())->state();
    DBUser user;
    user.userId = 10086;
    user.organUserType = 0;
    session.user = user;
    DBUserTradeAccount account;
    account.accountNo = QStringLiteral("80012345");
    session.tradeAccount = account;

    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            {
                // The role is set before the panel is constructed, so the panel is built with it.
                session.user->organUserType = 0;
                auto open = std::make_unique<FinanceApplyPage>();
                open->resize(400, 480);
                settle();
                // Filled after construction and a first settle, so the sample choices are the last
                // values written before the sheet is saved.
                fillOpen(*open);
                open->logic()->flushUpdates();
                settle();
                saveSheet({ open.get() },
                          folder + QStringLiteral("/finance_apply_open_%1.png").arg(tag));
            }
            // The panel is already gone at the end of its scope. Removing its controller as well
            // keeps the choices made here out of the next panel.
            kit::Registry::instance().remove<FinanceApplyLogic>();
            settle();
            {
                auto readOnly = std::make_unique<FinanceApplyPage>();
                readOnly->resize(400, 480);
                settle();
                // A non-zero applyId together with a contract in modelList makes this the
                // read-only case; the lists and choices of fillOpen are not set.
                readOnly->logic()->state().applyId = 10811;
                readOnly->logic()->state().modelList = { contract() };
                readOnly->logic()->update();
                readOnly->logic()->flushUpdates();
                settle();
                saveSheet({ readOnly.get() },
                          folder + QStringLiteral("/finance_apply_readonly_%1.png").arg(tag));
            }
            kit::Registry::instance().remove<FinanceApplyLogic>();
            settle();
            {
                // The same data as in the open form, so any difference between the two sheets
                // comes from the role.
                session.user->organUserType = -1;
                auto organ = std::make_unique<FinanceApplyPage>();
                organ->resize(400, 480);
                settle();
                fillOpen(*organ);
                organ->logic()->flushUpdates();
                settle();
                saveSheet({ organ.get() },
                          folder + QStringLiteral("/finance_apply_role-1_%1.png").arg(tag));
                // Put back because the session is shared: the dialogs below are built with role 0.
                session.user->organUserType = 0;
            }
            kit::Registry::instance().remove<FinanceApplyLogic>();
            settle();
            {
                auto change = std::make_unique<ContractChangePage>(contract());
                settle();
                // The contract stands at 1:2 with lines of 130% and 110%; the state moves it to
                // 1:3 with 125% and 108%. The two lines are set directly, without lists to look
                // them up in.
                ContractChangeState &s = change->logic()->state();
                s.levelRateList = items({ { "2", "1:2" }, { "3", "1:3" } });
                s.ratioStr = QStringLiteral("1:3");
                s.warnLineStr = QStringLiteral("125%");
                s.closeLineStr = QStringLiteral("108%");
                change->logic()->update();
                // The callbacks of both dialogs do nothing, as the gallery only saves their
                // picture.
                auto empty = std::make_unique<FinanceApplyBackups>([] {});
                auto expire = std::make_unique<FinanceExpireWayPage>([](int) {}, contract());
                settle();
                change->logic()->flushUpdates();
                empty->adjustSize();
                settle();
                saveSheet({ change.get(), empty.get(), expire.get() },
                          folder + QStringLiteral("/finance_dialogs_%1.png").arg(tag));
            }
            settle();
        }
    }
    // Comes last, because session refers into this controller and is written to in every pass.
    kit::Registry::instance().remove<MainLogic>();
    settle();
}
