// The capital-flow tab in its three layouts, its record-type pop-up, and the statement
// dialog with and without statements.
#include "dialog/mine/statement/mine_statement_page.h"
#include "gallery.h"
#include "kit/registry.h"
#include "pages/mine/capital_flow/capital_flow_page.h"
#include "pages/mine/capital_flow/flow_option_page.h"

namespace {

// Rows differ only in type, status and money. targetMoney repeats money without a rate, so the
// exchange of 7800 HKD also reads 7800 CNH.
FundDetailsInfo flowRow(const QString &typestr, const QString &status, const QString &money)
{
    FundDetailsInfo r;
    r.typestr = typestr;
    r.statusStr = status;
    r.money = money;
    r.currency = QStringLiteral("HKD");
    r.targetCurrency = QStringLiteral("CNH");
    r.targetMoney = money;
    r.createDate = QStringLiteral("2024-05-07 09:30:00");
    r.checkdate = QStringLiteral("2024-05-07 10:05:00");
    r.tradeTime = QStringLiteral("2024-05-07 09:31:12");
    r.stockName = QStringLiteral("騰訊控股");
    r.stockCode = QStringLiteral("00700");
    r.mark = QStringLiteral("港币兑换人民币，用于A股交易结算，按当日牌价成交，手续费另计");
    return r;
}

// Replaces the titles, the type index and the rows together, so nothing of the previous layout
// stays behind. It does not check that index fits type, and the caller still has to settle before
// saving.
void show(CapitalFlowLogic *logic, const QString &type, int index,
          const QList<FundDetailsInfo> &rows)
{
    logic->state().typeTitle = type;
    logic->state().listTitle = type;
    logic->state().typeIndex = index;
    logic->state().modelList = rows;
    logic->update();
}

} // namespace

namespace gallery {

// Each block builds its widgets in a scope of its own, and the registry is cleared between blocks
// that use controllers, so no page starts with the state of another.
void renderFlow(const QString &folder)
{
    // One row for each deposit status: being credited, refused, under check and successful.
    const QList<FundDetailsInfo> deposits {
        flowRow(QStringLiteral("入金"), QStringLiteral("入账中"), QStringLiteral("20000")),
        flowRow(QStringLiteral("入金"), QStringLiteral("拒绝"), QStringLiteral("1250.5")),
        flowRow(QStringLiteral("入金"), QStringLiteral("审核中"), QStringLiteral("300")),
        flowRow(QStringLiteral("入金"), QStringLiteral("成功"), QStringLiteral("88888.8")),
    };
    const QList<FundDetailsInfo> exchanges {
        flowRow(QStringLiteral("货币兑换"), QStringLiteral("处理中"), QStringLiteral("7800")),
        flowRow(QStringLiteral("货币兑换"), QStringLiteral("成功"), QStringLiteral("500")),
    };
    // A gain, a loss and a zero, so the sheet covers each sign of the amount.
    const QList<FundDetailsInfo> pnl {
        flowRow(QStringLiteral("盈亏"), QStringLiteral("成功"), QStringLiteral("12.5")),
        flowRow(QStringLiteral("盈亏"), QStringLiteral("成功"), QStringLiteral("-3")),
        flowRow(QStringLiteral("盈亏"), QStringLiteral("成功"), QStringLiteral("0")),
    };
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            {
                // The same page is used for four sheets; only the state changes between them,
                // through show.
                CapitalFlowPage page;
                page.resize(1100, CapitalFlowPage::kHeight);
                CapitalFlowLogic *logic = page.logic();
                show(logic, QStringLiteral("入金记录"), 0, deposits);
                settle();
                saveSheet({ &page }, QStringLiteral("%1/flow_deposit_%2.png").arg(folder, tag));
                // The index goes with the record type: 9 for exchanges here, 0 for deposits above
                // and 3 for profit and loss below.
                show(logic, QStringLiteral("换汇记录"), 9, exchanges);
                settle();
                saveSheet({ &page }, QStringLiteral("%1/flow_exchange_%2.png").arg(folder, tag));
                show(logic, QStringLiteral("盈亏记录"), 3, pnl);
                settle();
                saveSheet({ &page }, QStringLiteral("%1/flow_other_%2.png").arg(folder, tag));
                // The withdrawal type with no rows gives the empty layout under a title of its
                // own.
                show(logic, QStringLiteral("提现记录"), 1, {});
                settle();
                saveSheet({ &page }, QStringLiteral("%1/flow_empty_%2.png").arg(folder, tag));
            }
            // Runs after the page's scope has closed, so the page is gone before its controller is
            // dropped.
            kit::Registry::instance().clear();
            {
                // recordTypes is called on the class, so the pop-ups need no capital-flow page.
                // Roles 0 and -1 give the lists for a person and an institution.
                FlowOptionPage person(CapitalFlowLogic::recordTypes(0), QStringLiteral("盈亏记录"));
                FlowOptionPage organ(CapitalFlowLogic::recordTypes(-1), QStringLiteral("入金记录"));
                saveSheet({ &person, &organ },
                          QStringLiteral("%1/flow_types_%2.png").arg(folder, tag));
            }
            {
                MineStatementPage empty;
                settle();
                // Cleared after the first settle, so rows that arrived while the dialog was being
                // set up do not reach this sheet.
                empty.logic()->state().modelList.clear();
                empty.logic()->update();
                settle();
                saveSheet({ &empty }, QStringLiteral("%1/statement_empty_%2.png").arg(folder, tag));
            }
            kit::Registry::instance().clear();
            {
                MineStatementPage page;
                settle();
                QList<RespStatement> rows;
                // Counts back from 1 May 2024, newest first: i = 1 gives 2024-04-30 and i = 12
                // gives 2024-04-19.
                for (int i = 1; i <= 12; ++i)
                    rows.append({ QDate(2024, 5, 1).addDays(-i).toString("yyyy-MM-dd"),
                                  QStringLiteral("日结单") });
                // A thirteenth row without a date, to show how the list draws a statement whose
                // date is empty.
                rows.append({ QString(), QStringLiteral("日结单") });
                page.logic()->state().modelList = rows;
                page.logic()->update();
                settle();
                saveSheet({ &page }, QStringLiteral("%1/statement_rows_%2.png").arg(folder, tag));
            }
            kit::Registry::instance().clear();
        }
    }
}

} // namespace gallery
