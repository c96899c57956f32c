/*
 * Holds the state of the deposit form, checks and uploads the receipt pictures, and sends the
 * notice. Each change is written to m_state and then announced through update, which makes the
 * form redraw. A receipt passes local checks, is shown at once and is uploaded in the background;
 * what the notice carries is the object id from the reply, not the picture. Server replies may
 * come after the form has gone, so their callbacks hold a QPointer and test it before touching the
 * logic.
 */
#include "dialog/trade/trade_start_golden_logic.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include "kit/overlay.h"
#include "dialog/trade/funds_form_parts.h"
#include "services/api/trade_submit_api.h"
#include "utils/common/app_tool.h"
#include "utils/eventbus/event_finance_select_result.h"
#include "utils/http/http_manager.h"
#include "utils/translation/translate.h"
#include "widgets/pop_toast_manager.h"

namespace {
constexpr qint64 kReceiptMaxBytes = 10 * 1024 * 1024;
// The largest amount one notice may report, as the refusal names it.
const QString kDepositMax = QStringLiteral("9999999999.99");

using kit::toast;
} // namespace

void TradeStartGoldenLogic::onInit()
{
    kit::Logic::onInit();
    getQueryUserBank();
    listen<EventStartGoldenResult>(eventFinanceBus(), [this](const EventStartGoldenResult &e) {
        // The popup is closed even when the event carries no card; in that case the card chosen
        // before stays.
        PopToastManager::instance()->dissmiss();
        if (!e.card)
            return;
        m_state.card = *e.card;
        update();
    });
}

void TradeStartGoldenLogic::getQueryUserBank()
{
    FundsFormParts::loadCards(QStringLiteral("1"), this,
                              [this](const QList<BankCardListModel> &cards) {
                                  m_state.cardList = cards;
                                  // Preselects the first card, so the user can submit without
                                  // opening the card list.
                                  m_state.card = cards.first();
                                  update();
                              });
}

void TradeStartGoldenLogic::getRadioButton(int value)
{
    m_state.goldenCurrency = value;
    update();
}

void TradeStartGoldenLogic::getAccountButton(int value)
{
    m_state.accountCurrency = value;
    update();
}

void TradeStartGoldenLogic::moneyChanged(const QString &text)
{
    const QString shown = AppTool::formatMoney(text);
    m_state.controller.setText(shown, int(shown.size()));
    // Announced under an id of its own, which the form does not bind, so typing does not redraw
    // the tiles and slots.
    update({ QStringLiteral("money") });
}

void TradeStartGoldenLogic::showUploadPictureOne(const QString &path) { pick(1, path); }
void TradeStartGoldenLogic::showUploadPictureTwo(const QString &path) { pick(2, path); }
void TradeStartGoldenLogic::showCancelPictureOne() { cancel(1); }
void TradeStartGoldenLogic::showCancelPictureTwo() { cancel(2); }

QString TradeStartGoldenLogic::receiptRefusal() { return tr_("请选择不超过10MB的JPG或PNG图片"); }

// Checks run from cheap to costly: suffix, capped read, format, full decode. Any failure gives
// nullopt, for which pick shows one common refusal. On success the file's own bytes are returned,
// not a re-encoded picture.
std::optional<QByteArray> TradeStartGoldenLogic::readReceipt(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg")
        && suffix != QLatin1String("png"))
        return std::nullopt;
    std::optional<QByteArray> content = HttpManager::readCapped(path, kReceiptMaxBytes);
    if (!content)
        return std::nullopt;
    // The content decides, not the name: it must decode as a JPEG or PNG picture.
    QBuffer buffer(&*content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    // A PNG named .jpg passes, since both formats are allowed, while a GIF renamed to .png is
    // refused.
    if (format != "jpeg" && format != "png")
        return std::nullopt;
    // The format is told from the first bytes alone, so the picture is also decoded, which refuses
    // a file with a proper start but unreadable data.
    if (reader.read().isNull())
        return std::nullopt;
    return content;
}

void TradeStartGoldenLogic::pick(int slot, const QString &path)
{
    // An empty path is a cancelled choice and keeps the slot's picture, as does a refused file
    // below.
    if (path.isEmpty()) {
        update();
        return;
    }
    std::optional<QByteArray> content = readReceipt(path);
    if (!content) {
        toast(receiptRefusal());
        return;
    }
    // The slot shows the new picture at once; its id waits for its own upload.
    int generation = 0;
    if (slot == 1) {
        m_state.img = path;
        m_state.imgBytes = *content;
        m_state.imgObjectId.reset();
        generation = ++m_state.imgGeneration;
    } else {
        m_state.imgTwo = path;
        m_state.imgTwoBytes = *content;
        m_state.imgTwoObjectId.reset();
        generation = ++m_state.imgTwoGeneration;
    }
    update();
    upload(slot, generation, *content);
}

// The generation ties a reply to the picture it was sent for. If picture A goes out with
// generation 1 and B replaces it with 2, a late reply for A no longer matches and is dropped,
// while B's id is stored.
void TradeStartGoldenLogic::upload(int slot, int generation, const QByteArray &content)
{
    QPointer<TradeStartGoldenLogic> self(this);
    TradeSubmitApi::getUploadPicture(
        content,
        [self, slot, generation](const RespUploadPicture &reply) {
            if (!self)
                return;
            TradeStartGoldenState &s = self->m_state;
            // A reply for a picture removed or replaced since is not filed.
            if (slot == 1 && generation == s.imgGeneration)
                s.imgObjectId = reply.object_id;
            else if (slot == 2 && generation == s.imgTwoGeneration)
                s.imgTwoObjectId = reply.object_id;
            self->update();
        },
        [self](const BaseResponse &envelope) {
            if (self)
                toast(envelope.msg);
        });
}

void TradeStartGoldenLogic::cancel(int slot)
{
    if (slot == 1) {
        m_state.img.clear();
        m_state.imgBytes.clear();
        m_state.imgObjectId.reset();
        // Counting up here as well keeps an upload still under way from giving the emptied slot an
        // id.
        ++m_state.imgGeneration;
    } else {
        m_state.imgTwo.clear();
        m_state.imgTwoBytes.clear();
        m_state.imgTwoObjectId.reset();
        ++m_state.imgTwoGeneration;
    }
    update();
}

void TradeStartGoldenLogic::getBankInfo()
{
    QPointer<TradeStartGoldenLogic> self(this);
    TradeSubmitApi::getGoldenBankInfo(
        [self](const BaseResponse &envelope) {
            if (self)
                emit self->bankInfoArrived(envelope.data.toString());
        },
        [self](const BaseResponse &envelope) {
            if (self)
                toast(envelope.msg);
        });
}

void TradeStartGoldenLogic::tradeStartGolden()
{
    // The flag is set before the request goes out, so a second call in the meantime sends nothing.
    if (m_state.submitting)
        return;
    const QString typed = m_state.controller.text();
    // Sent as the normalised exact decimal ("1234." goes out as "1234").
    const QString money = AppTool::normalDecimal(typed).value_or(QString());
    // The first failed check decides the message. The fallbacks 0 and 1 are chosen so that an
    // amount that cannot be compared is refused by either test. An amount of 9999999999.99 equals
    // the limit and passes; 10000000000 does not.
    const char *refusal = nullptr;
    if (m_state.goldenCurrency == 0)
        refusal = "请选择入金币种!";
    else if (m_state.accountCurrency == 0)
        refusal = "请选择到账币种!";
    else if (typed.isEmpty())
        refusal = "请输入入金金额!";
    else if (AppTool::compareDecimal(money, QStringLiteral("0")).value_or(0) <= 0)
        refusal = "入金金额需大于0!";
    else if (AppTool::compareDecimal(money, kDepositMax).value_or(1) > 0)
        refusal = "入金金额不能超过9,999,999,999.99!";
    else if (!m_state.imgObjectId && !m_state.imgTwoObjectId)
        refusal = "请上传至少一张凭证!";
    else if (!m_state.card)
        refusal = "请选择银行卡";
    if (refusal) {
        toast(tr_(refusal));
        return;
    }
    ReqTradeOfflineGolden request;
    request.bankid = m_state.card->id;
    request.cyn = m_state.goldenCurrency;
    request.money = money;
    request.files = ReqTradeOfflineGolden::joinFiles(m_state.imgObjectId.value_or(QString()),
                                                     m_state.imgTwoObjectId.value_or(QString()));
    // The choice 0 was refused above, so with the form's two tiles the other case is 2, CNH. This
    // currency is sent as text, unlike the number in cyn.
    request.targetCurrency
        = m_state.accountCurrency == 1 ? QStringLiteral("HKD") : QStringLiteral("CNH");
    m_state.submitting = true;
    update({ QStringLiteral("submit") });
    QPointer<TradeStartGoldenLogic> self(this);
    TradeSubmitApi::getOfflineGolden(request, [self](const ChangeOutcome &outcome) {
        // Only a definite refusal re-arms the form. The message is shown even if the form has
        // gone, since the notice had already been sent.
        if (outcome.isRefused()) {
            toast(outcome.message());
            if (self) {
                self->m_state.submitting = false;
                self->update({ QStringLiteral("submit") });
            }
            return;
        }
        if (outcome.isUnknown()) {
            // The server may have filed it: the form gives way (never re-armed) to the list
            // of deposits, loaded afresh, where the user sees whether it is there.
            toast(outcome.message());
            if (self)
                emit self->entriesRequested();
            return;
        }
        // submitting stays set on success, so the form cannot send again while it closes.
        toast(tr_("提交成功"));
        if (self)
            emit self->closeRequested();
    });
}

void TradeStartGoldenLogic::showStartGoldenCancel() { emit closeRequested(); }
