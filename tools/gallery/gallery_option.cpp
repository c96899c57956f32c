// The option-contract tabs (current and ended, with sample rows) and the contract detail dialog
// for a contract in force with exercise records, an ended one, and one awaiting its agreement
// before and after the upload.
#include <QLabel>

#include "gallery.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/option/option_history_page.h"
#include "pages/trade/option/option_pop_detail_page.h"
#include "pages/trade/option/option_trade_page.h"

namespace {


// Pictures the current and ended option tabs and the contract detail dialog in three situations,
// for every theme and locale. exercise and contract build the sample data, with contract choosing
// which fields to fill from the status. renderOptions registers a new MainLogic on each pass,
// fills its option list and builds the pages on top of it. Between detail dialogs only their own
// logic is removed, so MainLogic stays until the clear at the end of the pass.
OptionExerciseDetail exercise(qint64 id, const QString &date)
{
    OptionExerciseDetail e;
    e.id = id;
    e.exerciseStyle = QStringLiteral("现金交割");
    e.exerciseDate = date;
    e.nominalPrincipal = QStringLiteral("200000");
    e.exercisePrice = QStringLiteral("370.0000");
    e.exerciseClearSum = QStringLiteral("12000.00");
    return e;
}

// Fields common to every contract come first, then those tied to a status: 2 adds the canNominal
// amount and price, 5 adds the closing data, and other values get neither. contract(61, 2, ...)
// gives number OTC61 with 500000 and 365.1.
TradeOptionModel contract(qint64 id, qint64 status, const QString &statusStr)
{
    TradeOptionModel m;
    m.id = id;
    m.status = status;
    m.statusStr = statusStr;
    m.contractNo = QStringLiteral("OTC%1").arg(id);
    m.buySelldirection = QStringLiteral("买入");
    m.structStr = QStringLiteral("香草");
    m.accountCurrency = QStringLiteral("HKD");
    m.commodity = QStringLiteral("腾讯控股");
    m.code = QStringLiteral("00700");
    m.principal = QStringLiteral("1000000");
    m.principalCny = QStringLiteral("HKD");
    // Other statuses get an empty string here, not a zero, so the pages meet a missing value.
    m.canNominalPrincipal = status == 2 ? QStringLiteral("500000") : QString();
    m.canNominalPrice = status == 2 ? QStringLiteral("365.1") : QString();
    m.openPrice = 372.5;
    m.price = 380.2;
    m.cny = QStringLiteral("HKD");
    m.tradeDate = QStringLiteral("2024-05-06");
    m.timeLimit = QStringLiteral("3个月");
    m.canNominalDate = QStringLiteral("2024-06-05");
    m.dueDate = QStringLiteral("2024-08-06");
    m.ykmoney = QStringLiteral("-1234.5");
    m.optionStyleStr = QStringLiteral("美式");
    m.mType = 1;
    m.optionRate = QStringLiteral("5%");
    m.optionFee = QStringLiteral("50000");
    if (status == 5) {
        m.stopDate = QStringLiteral("2024-05-09");
        m.lastPrice = QStringLiteral("390.25");
        m.settleMoney = QStringLiteral("51250");
        // Replaces the due date set earlier, so an ended contract is due on its stop date,
        // 2024-05-09, and not on 2024-08-06. It has to follow both assignments.
        m.dueDate = m.stopDate;
    }
    return m;
}

} // namespace

namespace gallery {

void renderOptions(const QString &folder)
{
    for (const auto &[topic, theme] : themes) {
        useTheme(topic);
        for (const QString &locale : locales) {
            useLocale(locale);
            const QString tag = QStringLiteral("%1_%2").arg(theme, locale);
            // Created anew on each pass because the clear at the bottom destroys it. The pointer
            // is valid only until then.
            MainLogic *main = kit::Registry::instance().put<MainLogic>(
                std::unique_ptr<MainLogic>(new gallery::QuietMain));
            // A row with text where figures belong: abc is no number, and 1e400 lies beyond the
            // largest double, about 1.8e308. It shows how the table copes with both.
            TradeOptionModel odd = contract(65, 2, QStringLiteral("生效中"));
            odd.principal = QStringLiteral("abc");
            odd.ykmoney = QStringLiteral("1e400");
            // The rows have statuses 2, 7, 6, 1 and 2, so the table shows four different ones.
            main->state().optionList = { contract(61, 2, QStringLiteral("生效中")),
                                         contract(62, 7, QStringLiteral("行权审核中")),
                                         contract(63, 6, QStringLiteral("待上传")),
                                         contract(64, 1, QStringLiteral("待审核")), odd };
            // Raised by hand along with the new list, because no real load runs here. Both are in
            // place before the page is built.
            ++main->state().optionListLoads;
            {
                OptionTradePage page;
                page.resize(1200, 300);
                // Called after the page exists, so that it can take part in the update.
                main->update();
                settle();
                saveSheet({ &page }, QStringLiteral("%1/option_current_%2.png").arg(folder, tag));
            }
            {
                OptionHistoryPage page;
                page.resize(1200, 300);
                // Runs the events queued by construction before the sample rows go in, so that
                // they cannot act on the list afterwards.
                settle();
                TradeOptionModel ended = contract(66, 5, QStringLiteral("已结束"));
                TradeOptionModel noPrice = contract(67, 5, QStringLiteral("已结束"));
                // Differs from the other ended contract only in its id and this empty price, which
                // makes the two rows easy to compare.
                noPrice.lastPrice.clear();
                page.logic()->state().historyList = { ended, noPrice };
                page.logic()->update();
                settle();
                saveSheet({ &page }, QStringLiteral("%1/option_history_%2.png").arg(folder, tag));
            }
            {
                TradeOptionModel inForce = contract(61, 2, QStringLiteral("生效中"));
                // Despite its name this member takes a single record, while the next one takes a
                // list. The two dates differ, so the records can be told apart in the picture.
                inForce.checkOptionexerciseList = exercise(1, QStringLiteral("2024-05-09"));
                inForce.optionexerciseList = { exercise(2, QStringLiteral("2024-04-20")) };
                // The second argument repeats the contract's status in the three dialogs. The
                // third is 1 for the ended contract and 0 for the others.
                OptionPopDetailPage active(inForce, 2, 0);
                settle();
                saveSheet({ &active }, QStringLiteral("%1/option_detail_2_%2.png").arg(folder, tag));
            }
            // Removes just the dialog's logic, once the dialog is gone, so the next one does not
            // start from this contract. A full clear would also destroy MainLogic.
            kit::Registry::instance().remove<OptionPopDetailLogic>();
            settle();
            {
                OptionPopDetailPage ended(contract(66, 5, QStringLiteral("已结束")), 5, 1);
                settle();
                saveSheet({ &ended }, QStringLiteral("%1/option_detail_5_%2.png").arg(folder, tag));
            }
            kit::Registry::instance().remove<OptionPopDetailLogic>();
            settle();
            {
                OptionPopDetailPage awaiting(contract(63, 6, QStringLiteral("待上传")), 6, 0);
                settle();
                // A pixmap keeps the pixels as they are now, so the later state change does not
                // touch it. One dialog thus gives both the before and the after picture.
                QPixmap before = awaiting.grab();
                // Nothing is uploaded: the result is written into the state as if an upload had
                // finished.
                awaiting.logic()->state().uploadedFile
                    = RespUploadPicture { QStringLiteral("uploads/1/a.pdf"), QStringLiteral("1"),
                                          QStringLiteral("a.pdf") };
                awaiting.logic()->update();
                settle();
                QLabel shown;
                shown.setPixmap(before);
                // saveSheet measures widgets, so the label takes the pixmap's size and the whole
                // picture fits.
                shown.resize(before.size());
                saveSheet({ &shown, &awaiting },
                          QStringLiteral("%1/option_detail_6_%2.png").arg(folder, tag));
            }
            // Also destroys this pass's MainLogic, after the last dialog has been closed.
            kit::Registry::instance().clear();
            settle();
        }
    }
}

} // namespace gallery
