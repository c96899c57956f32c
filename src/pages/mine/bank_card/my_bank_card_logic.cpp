/*
 * Feeds the bank-card tab from the local database and the card API, and turns the operation bar's
 * taps into dialog requests for the view. Replies come asynchronously, so two counters guard them:
 * m_lastQuery tells which list reply may change the state, m_loading how many requests still hold
 * the loading indicator. Adding, modifying and deleting pass the frozen check first, then the
 * account check, and only then ask for a dialog; checking a card skips the frozen check.
 */
#include "pages/mine/bank_card/my_bank_card_logic.h"

#include <QDebug>
#include <QPointer>

#include "kit/overlay.h"
#include "services/api/bank_card_api.h"
#include "utils/common/app_tool.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/event_pop_select_result.h"
#include "utils/translation/translate.h"

namespace {

using kit::toast;

} // namespace

MyBankCardLogic::MyBankCardLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void MyBankCardLogic::onInit()
{
    initUserInfo();
    initBankCardListData();
    listen<EventBankCardResult>(eventPopBus(),
                                [this](const EventBankCardResult &) { initBankCardListData(); });
}

// Setting the count to 0 makes settle() turn away a reply that arrives afterwards with no new load
// begun, so the indicator is dismissed once, here, even if two requests were under way.
void MyBankCardLogic::onClose()
{
    cancelSubscriptions();
    if (m_loading > 0) {
        m_loading = 0;
        if (auto *overlay = kit::Overlay::instance())
            overlay->dismissLoading();
    }
}

// The two queries run one after the other, and update() waits for the second, so one redraw shows
// both results. Values missing from the stored user become 0 or empty text.
void MyBankCardLogic::initUserInfo()
{
    DBManager *db = DBManager::getInstance();
    QPointer<MyBankCardLogic> self(this);
    DBManager::onGui(db->getUser(), this, [self, db](const DBUser &user) {
        if (!self)
            return;
        self->m_state.organUserType = int(user.organUserType.value_or(0));
        self->m_state.realName = user.realName.value_or(QString());
        self->m_state.mail = user.mail.value_or(QString());
        DBManager::onGui(db->isStockEnable(), self, [self](bool enabled) {
            if (!self)
                return;
            self->m_state.isOpen = enabled;
            self->update();
        });
    });
}

void MyBankCardLogic::initBankCardListData()
{
    // Two quick calls get, say, numbers 1 and 2. The reply to 1 still lowers m_loading, but
    // onCards() and onFailed() ignore it because m_lastQuery is 2.
    const quint64 query = ++m_lastQuery;
    ++m_loading;
    if (auto *overlay = kit::Overlay::instance())
        overlay->showLoading();
    QPointer<MyBankCardLogic> self(this);
    // Runs once for each reply, good or failed, before its content is used. False means the
    // controller is gone or the count was already cleared, and the reply is dropped.
    const auto settle = [self] {
        if (!self || self->m_loading == 0)
            return false;
        // The indicator stays while another list request is on its way.
        if (--self->m_loading == 0) {
            if (auto *overlay = kit::Overlay::instance())
                overlay->dismissLoading();
        }
        return true;
    };
    BankCardApi::getBankCardList(
        ReqBankList { QStringLiteral("1") },
        [self, query, settle](const QList<BankCardListModel> &cards) {
            if (settle())
                self->onCards(query, cards);
        },
        [self, query, settle](const BaseResponse &envelope) {
            if (settle())
                self->onFailed(query, envelope.msg);
        });
}

void MyBankCardLogic::onCards(quint64 query, const QList<BankCardListModel> &cards)
{
    // A refresh sent later decides what is shown; an empty reply keeps the rows on screen.
    if (query != m_lastQuery || cards.isEmpty())
        return;
    // The list is not empty here, so first() is valid. A new list moves the selection back to its
    // first card; index and card are set together because the actions read selectCard.
    m_state.cardList = cards;
    m_state.selectIndex = 0;
    m_state.selectCard = m_state.cardList.first();
    update();
}

void MyBankCardLogic::onFailed(quint64 query, const QString &msg)
{
    if (query == m_lastQuery)
        toast(msg);
}

// With three cards, 0 to 2 are accepted; -1 or 3 leaves the selection as it was.
void MyBankCardLogic::clickBankIndex(int index)
{
    if (index < 0 || index >= m_state.cardList.size())
        return;
    m_state.selectIndex = index;
    m_state.selectCard = m_state.cardList.at(index);
    qDebug().noquote() << QStringLiteral("选择了第") + QString::number(index)
            + QStringLiteral("个");
    update();
}

bool MyBankCardLogic::isCheckOpen()
{
    if (m_state.isOpen)
        return true;
    toast(QStringLiteral("您还没有开户"));
    return false;
}

void MyBankCardLogic::checkCard()
{
    if (!isCheckOpen() || !m_state.selectCard)
        return;
    // Set before the signal, since the dialogs read it from the state.
    m_state.isOtherBank = m_state.selectCard->bankCode == kOtherBank;
    emit dialogRequested(m_state.organUserType != 0 ? Dialog::CheckOrgan : Dialog::CheckPersonal);
}

void MyBankCardLogic::addCard()
{
    unlessFrozen([this] {
        if (!isCheckOpen())
            return;
        // Add and modify open the same forms; this flag is what tells them apart.
        m_state.isModify = false;
        openForm();
    });
}

void MyBankCardLogic::modifyCard()
{
    unlessFrozen([this] {
        if (!isCheckOpen())
            return;
        m_state.isModify = true;
        if (m_state.cardList.isEmpty() || !m_state.selectCard) {
            toast(tr_("您还没有添加银行卡"));
            return;
        }
        m_state.isOtherBank = m_state.selectCard->bankCode == kOtherBank;
        openForm();
    });
}

// Deletes nothing itself: it asks for the Delete dialog, and only when at least two cards are
// listed, so the last one stays.
void MyBankCardLogic::deleteCard()
{
    unlessFrozen([this] {
        if (!isCheckOpen())
            return;
        if (m_state.cardList.isEmpty() || !m_state.selectCard) {
            toast(tr_("您还没有添加银行卡"));
            return;
        }
        if (m_state.cardList.size() == 1) {
            toast(tr_("该银行卡不可删除"));
            return;
        }
        emit dialogRequested(Dialog::Delete);
    });
}

// A role of 0, also used when the stored user has none, leads to the personal form; any other
// value leads to the organisation's.
void MyBankCardLogic::openForm()
{
    emit dialogRequested(m_state.organUserType != 0 ? Dialog::FormOrgan : Dialog::FormPersonal);
}

// Add, modify and delete share m_checking, so a tap on one is also ignored while the check for
// another runs.
void MyBankCardLogic::unlessFrozen(std::function<void()> action)
{
    AppTool().unlessFrozen(this, std::move(action), &m_checking);
}
