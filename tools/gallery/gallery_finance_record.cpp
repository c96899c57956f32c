// The financing records with the action bar of each status, and the early-termination
// estimate, agreement and confirmation letter.
#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"
#include "gallery.h"
#include "kit/clock.h"
#include "pages/mine/mine_finance_record/finance_record_page.h"
#include "widgets/finance_over_apply.h"
#include "widgets/finance_over_confirm.h"

namespace {

// The amounts and terms are the same for every record; the status decides whether the dates and
// the renewal text are filled, and the id decides the renewal type.
RespFinanceRecord contract(qint64 id, const QString &statusVal, const QString &status)
{
    RespFinanceRecord r;
    r.id = id;
    r.businessType = QStringLiteral("3");
    r.accountNo = QStringLiteral("80001401");
    r.leverRate = QStringLiteral("1:2");
    r.yearRate = QStringLiteral("6.8%");
    r.closeLine = QStringLiteral("110%");
    r.warnLine = QStringLiteral("130%");
    r.effectMonth = QStringLiteral("3个月");
    // False only for an application still under check or refused. Those records get empty dates
    // and no renewal text; a stopped contract counts as started and keeps both.
    const bool started = statusVal != QLatin1String("applyCheck")
        && statusVal != QLatin1String("applyFail");
    r.takeEffectDate = started ? QStringLiteral("2024-04-20") : QString();
    r.expireDate = started ? QStringLiteral("2024-07-20") : QString();
    r.status = status;
    r.statusVal = statusVal;
    r.applyDate = QStringLiteral("2024-04-18 09:30:00");
    r.enRealCashCurrency = QStringLiteral("HKD");
    // Odd ids get type 1 and even ids type 2. The type is set even where the text is empty: record
    // 6, still under check, has type 2 and no text.
    r.renewalType = id % 2 ? 1 : 2;
    r.renewalTypeStr = started ? (id % 2 ? QStringLiteral("自动续期") : QStringLiteral("到期终止"))
                               : QString();
    return r;
}

} // namespace

namespace gallery {

// Saves one record sheet per action bar, then the estimate, the agreement and the confirmation
// letter, for each theme and locale.
void renderFinanceRecord(const QString &folder)
{
    // The bars below point into this list by position, not by id: index 1 is the record with id 2.
    // Changing the order here means changing the indexes there.
    const QList<RespFinanceRecord> rows {
        contract(1, QStringLiteral("effect"), QStringLiteral("生效中")),
        contract(2, QStringLiteral("stopCheck"), QStringLiteral("终止审核中")),
        contract(3, QStringLiteral("stopSign"), QStringLiteral("待签署")),
        contract(4, QStringLiteral("changeCheck"), QStringLiteral("变更审核中")),
        contract(5, QStringLiteral("stop"), QStringLiteral("已终止")),
        contract(6, QStringLiteral("applyCheck"), QStringLiteral("待审核")),
        contract(7, QStringLiteral("applyFail"), QStringLiteral("审核拒绝")),
    };
    // The bar of each status; "stopCheck" with a last trading day under a day ahead.
    const QList<std::pair<int, QString>> bars { { -1, QStringLiteral("none") },
                                                { 0, QStringLiteral("effect") },
                                                { 1, QStringLiteral("stopCheck_lastday") },
                                                { 2, QStringLiteral("stopSign") },
                                                { 3, QStringLiteral("changeCheck") },
                                                { 4, QStringLiteral("stop") } };
    // The amounts add up: 100000.00 less 356.25 is 99643.75. The estimate and the confirmation
    // letter both take them from here, so they show the same figures.
    FinanceOverLetter letter { QStringLiteral("陈大文"), QStringLiteral("2024-05-10"),
                               QStringLiteral("100000.00"), QStringLiteral("356.25"),
                               QStringLiteral("99643.75") };
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            {
                // One page serves all the bars of a pass, so each round has to undo the selection
                // of the one before.
                FinanceRecordPage page;
                page.resize(1100, FinanceRecordPage::kHeight);
                FinanceRecordLogic *logic = page.logic();
                for (const auto &[index, name] : bars) {
                    FinanceRecordState &s = logic->state();
                    // Assigning the list again drops the earlier selected mark. Marking a row
                    // below changes only the page's copy, as QList detaches on writing, and rows
                    // stays unmarked.
                    s.modelList = rows;
                    s.selectedStatus.clear();
                    // Index -1 means no selection. It comes first on a new page, so selectedRecord
                    // has not been written by another round at that point.
                    if (index >= 0) {
                        s.modelList[index].selected = true;
                        s.selectedStatus = rows.at(index).statusVal;
                        s.selectedRecord = rows.at(index);
                    }
                    // Counted from the current clock, so the date lies ahead whenever the gallery
                    // runs: one hour for index 1, which is under a day, and 5 * 86400 = 432000
                    // seconds, or five days, for the others.
                    s.lastTradeDate = kit::Clock::now()
                                          .addSecs(index == 1 ? 3600 : 5 * 86400)
                                          .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    logic->update();
                    settle();
                    saveSheet({ &page }, QStringLiteral("%1/finance_record_%2_%3.png")
                                             .arg(folder, name, tag));
                }
            }
            {
                // Takes the three amounts one by one, while the confirmation letter below receives
                // the whole struct.
                FinanceOverApply estimate({}, letter.currentMoney, letter.penaltyInterest,
                                          letter.drawTotal);
                settle();
                saveSheet({ &estimate },
                          QStringLiteral("%1/finance_over_apply_%2.png").arg(folder, tag));
            }
            {
                FinanceAheadOverPage agreement(4711);
                agreement.logic()->getProtocolOne(true);
                settle();
                saveSheet({ &agreement },
                          QStringLiteral("%1/finance_ahead_over_%2.png").arg(folder, tag));
            }
            {
                FinanceOverConfirm confirm(letter);
                settle();
                saveSheet({ &confirm },
                          QStringLiteral("%1/finance_over_confirm_%2.png").arg(folder, tag));
            }
        }
    }
}

} // namespace gallery
