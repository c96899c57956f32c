/*
 * Turns a contract into the rows of its detail dialog, and runs the agreement upload in two steps.
 * choosePdf checks the account and asks for a file, then uploadPdf sends its bytes and stores the
 * reply; uploadOption later registers that stored reply on the contract. The busy flag is shared
 * by both steps, so only one upload or registration runs at a time. After a registration that was
 * not refused, the dialog closes and the list of current contracts reloads.
 */
#include "pages/trade/option/option_pop_detail_logic.h"

#include <QFileInfo>
#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/trade/option/option_format.h"
#include "pages/trade/option/option_trade_logic.h"
#include "services/api/trade_option_api.h"
#include "utils/common/app_tool.h"
#include "utils/http/http_manager.h"
#include "utils/translation/translate.h"

namespace {

using kit::toast;

using DetailRow = OptionPopDetailLogic::Row;

// The label is a translation key looked up on each call, so rows must be built again to change
// language; the value is shown as given.
DetailRow field(const char *label, const QString &value)
{
    return DetailRow { DetailRow::Field, tr_(label), value, OptionPopDetailLogic::kRowHeight };
}

// Adds five fields and a closing gap of 20, which keeps consecutive records apart without the
// caller adding spacing.
void appendExercise(QList<DetailRow> &rows, const OptionExerciseDetail &e)
{
    rows << field("行权方式", e.exerciseStyle) << field("行权日期", e.exerciseDate)
         << field("行权名义本金", e.nominalPrincipal) << field("行权价格", e.exercisePrice)
         << field("行权结算金额", e.exerciseClearSum) << DetailRow { DetailRow::Gap, {}, {}, 20 };
}

// An id of 0 on the single exercise under review means there is none; the exercise records count
// as soon as the list has an entry.
bool hasExerciseData(const TradeOptionModel &m)
{
    return m.checkOptionexerciseList.id != 0 || !m.optionexerciseList.isEmpty();
}

} // namespace

OptionPopDetailLogic::OptionPopDetailLogic(QObject *parent)
    : kit::Logic(parent)
{ }

// The status decides between the ended and the running set of fields, while detailType only
// controls the exercisable price row. Without exercise data, status 5 with type 1 gives 17 fields,
// and a running contract with type 0 gives 19.
QList<OptionPopDetailLogic::Row> OptionPopDetailLogic::rows(const TradeOptionModel &m,
                                                            qint64 status, int detailType)
{
    using optionfmt::amount;
    using optionfmt::amountOrDashes;
    const bool ended = status == kEnded;
    QList<DetailRow> rows;
    rows << field("合约编号", m.contractNo) << field("交易方向", m.buySelldirection)
         << field("标的证券", m.commodity + QLatin1Char(' ') + m.code)
         << field("风格", m.optionStyleStr)
         << field("类型", m.mType == 1 ? tr_("看涨") : tr_("看跌")) << field("期限", m.timeLimit)
         << field("合约结构", m.structStr) << field("交易账户币种", m.accountCurrency)
         << field("名义本金", amount(m.principal, 0, m.principalCny));
    if (!ended)
        rows << field("可行权名义本金", amountOrDashes(m.canNominalPrincipal, 0, m.principalCny));
    rows << field("期初价", amount(m.openPrice, 4, m.cny));
    if (detailType == 0)
        rows << field(
            "可行权价",
            AppTool::getEndResultStr(m.canNominalPrice, m.cny, 4).value_or(QStringLiteral("--")));
    if (!ended)
        rows << field("现价2", amount(m.price, 2, m.cny));
    rows << field("期权费率", m.optionRate)
         << field("期权费", amount(m.optionFee, 2, m.accountCurrency))
         << field("交易日", m.tradeDate)
         << (ended ? field("终止日", m.stopDate) : field("可行权日", m.canNominalDate));
    if (!ended)
        rows << field("到期日", m.dueDate);
    rows << field("状态", m.statusStr);
    if (ended) {
        rows << field("最终价格", amountOrDashes(m.lastPrice, 4, m.cny))
             << field("结算金额", amount(m.settleMoney, 2, m.accountCurrency));
    }
    // Stopping here keeps the 15 pixel gap from trailing a contract that has no exercise section.
    if (!hasExerciseData(m))
        return rows;
    rows << DetailRow { DetailRow::Gap, {}, {}, 15 };
    if (m.checkOptionexerciseList.id != 0) {
        rows << DetailRow { DetailRow::Title, tr_("行权审核"), {}, kRowHeight };
        appendExercise(rows, m.checkOptionexerciseList);
    }
    if (!m.optionexerciseList.isEmpty()) {
        rows << DetailRow { DetailRow::Title, tr_("行权记录"), {}, kRowHeight };
        // Each record brings its own closing gap, so two records under this title add ten fields
        // and two gaps.
        for (const OptionExerciseDetail &e : m.optionexerciseList)
            appendExercise(rows, e);
    }
    return rows;
}

int OptionPopDetailLogic::dialogHeight(const TradeOptionModel &model, qint64 status)
{
    // Tested first: a contract awaiting its agreement gets 630 whether or not it has exercise
    // data.
    if (status == kAwaitingAgreement)
        return 630;
    return hasExerciseData(model) ? 600 : 550;
}

QString OptionPopDetailLogic::failureText(const BaseResponse &failure)
{
    // The reply's message is passed on only if it could be read and is not empty. A message
    // flagged ownText is also replaced, except when the outcome is unknown; then it is kept.
    if (failure.code == TradeOptionApi::unreadableCode || failure.msg.isEmpty()
        || (failure.ownText && !failure.isUnknownOutcome()))
        return tr_("数据异常，请稍后重试");
    return failure.msg;
}

// Static, so a list can fetch a contract before any dialog or dialog controller exists.
void OptionPopDetailLogic::fetch(qint64 id, std::function<void(const TradeOptionModel &)> onSuccess)
{
    TradeOptionApi::optionDetail(QString::number(id), std::move(onSuccess),
                                 [](const BaseResponse &failure) { toast(failureText(failure)); });
}

void OptionPopDetailLogic::choosePdf()
{
    QPointer<OptionPopDetailLogic> self(this);
    AppTool().isAccountFreeze([self](bool frozen) {
        // The freeze check answers through a callback, and the dialog may have been closed by
        // then.
        if (!self)
            return;
        if (frozen) {
            AppTool().showFreezeTips();
            return;
        }
        const QString path = self->m_chooser ? self->m_chooser() : QString();
        // Checked a second time because the file dialog runs its own event loop, in which this
        // controller can be destroyed. An unset chooser counts as a cancelled choice.
        if (!self || path.isEmpty())
            return;
        self->uploadPdf(path, QFileInfo(path).fileName());
    });
}

void OptionPopDetailLogic::uploadPdf(const QString &path, const QString &fileName)
{
    if (m_state.busy)
        return;
    // The limit is 10485760 bytes. Missing content and content that does not begin with the PDF
    // marker get the same toast, and since busy is not yet set, another file can be picked at
    // once.
    const std::optional<QByteArray> content = HttpManager::readCapped(path, kMaxPdfBytes);
    if (!content || !content->startsWith("%PDF-")) {
        toast(tr_("请选择不超过10MB的PDF文件"));
        return;
    }
    m_state.busy = true;
    QPointer<OptionPopDetailLogic> self(this);
    TradeOptionApi::uploadPDF(
        *content, HttpManager::safeFileName(fileName),
        [self](const RespUploadPicture &reply) {
            if (!self)
                return;
            self->m_state.busy = false;
            // Replaces an earlier upload. A failed upload leaves the earlier one in place, still
            // ready to be registered.
            self->m_state.uploadedFile = reply;
            self->update();
        },
        [self](const BaseResponse &failure) {
            if (!self)
                return;
            self->m_state.busy = false;
            toast(failureText(failure));
        });
}

void OptionPopDetailLogic::uploadOption(qint64 id)
{
    QPointer<OptionPopDetailLogic> self(this);
    AppTool().isAccountFreeze([self, id](bool frozen) {
        if (!self)
            return;
        if (frozen) {
            AppTool().showFreezeTips();
            return;
        }
        OptionPopDetailState &s = self->m_state;
        // Tested after the freeze check has answered, not at the click: of two quick clicks, the
        // one answered second finds busy set and stops here.
        if (s.busy)
            return;
        if (!s.uploadedFile) {
            // Shown as written whatever the language.
            toast(QStringLiteral("请先上传pdf文件"));
            return;
        }
        AddOptionFile request;
        request.file = { AddOptionFileReq { s.uploadedFile->fileName, s.uploadedFile->object_id } };
        request.id = id;
        s.busy = true;
        TradeOptionApi::optionUpload(request, [self](const ChangeOutcome &outcome) {
            // Only a refusal clears busy so that the user can try again. The toast does not depend
            // on the controller, so the refusal is told even if the dialog has closed.
            if (outcome.isRefused()) {
                if (self)
                    self->m_state.busy = false;
                toast(failureText(outcome.envelope()));
                return;
            }
            // Registered, or perhaps registered: the dialog closes (its submit never re-arms)
            // and the list reloads to show what the server holds.
            if (outcome.isUnknown())
                toast(outcome.message());
            if (self)
                self->closeDialog();
            // Runs even when the dialog is already gone, because the contract may have changed on
            // the server. Nothing reloads if no list controller is registered.
            if (auto *list = kit::Registry::instance().find<OptionTradeLogic>())
                list->getList();
        });
    });
}

void OptionPopDetailLogic::closeDialog()
{
    emit closeRequested();
    // The entry is removed only while it is this controller, so closing an older dialog does not
    // end the controller of a newer one.
    if (kit::Registry::instance().find<OptionPopDetailLogic>() == this)
        kit::Registry::instance().remove<OptionPopDetailLogic>();
}
