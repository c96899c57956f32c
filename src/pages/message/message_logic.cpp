/*
 * Keeps the message page's list, filter and marks, and talks to MessageApi for it. Methods that
 * change this state call update() afterwards, while pop-up and detail dialog are requested by
 * signal. A successful change on the server is not patched into the list: afterChange loads it
 * anew. Replies arrive later, so callbacks check through a QPointer that this object still exists,
 * and loads also carry a sequence number.
 */
#include "pages/message/message_logic.h"

#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "services/api/message_api.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"

MessageLogic::MessageLogic(QObject *parent)
    : kit::Logic(parent)
{ }

void MessageLogic::onInit()
{
    // Every switch to the page reloads, a repeated choice of the page included.
    streamMessage = eventbus().on<EventPageViewChange>([this](const EventPageViewChange &event) {
        if (int(event.page) == kPage)
            _getMessageList();
    });
    // Night mode and language leave the state as it is; a redraw is enough and nothing is loaded.
    listen<EventNight>(eventbus(), [this](const EventNight &) { update(); });
    listen<EventLanguage>(eventbus(), [this](const EventLanguage &) { update(); });
}

void MessageLogic::onClose()
{
    streamMessage.cancel();
    cancelSubscriptions();
}

void MessageLogic::_getMessageList()
{
    // Only the latest load may write the list. If load 1 is still under way when a new filter
    // starts load 2, the reply to 1 finds 1 != 2 and is dropped, even if it comes last; its
    // failure shows no toast either.
    const quint64 sequence = ++m_loadSequence;
    const int filter = m_state.index;
    QPointer<MessageLogic> self(this);
    DBManager::onGui(DBManager::getInstance()->isStockLogin(), this,
                     [self, sequence, filter](bool loggedIn) {
                         // Without a login nothing is requested and the present list stays.
                         if (!self || !loggedIn || sequence != self->m_loadSequence)
                             return;
                         MessageApi::getMessageList(
                             ReqMessage { 0, kListSize, filter },
                             [self, sequence](const RespMessage &reply) {
                                 if (!self || sequence != self->m_loadSequence)
                                     return;
                                 self->m_state.messageList = reply.data;
                                 // Selection lives only on this side, so each load starts with
                                 // nothing selected and the "全选" mark off.
                                 for (MessageInfo &info : self->m_state.messageList)
                                     info.isSelected = false;
                                 self->m_state.isAll = false;
                                 self->update();
                             },
                             [self, sequence](const BaseResponse &failure) {
                                 if (self && sequence == self->m_loadSequence)
                                     self->toast(failure.msg);
                             });
                     });
}

void MessageLogic::messageSingleSelect(int index)
{
    if (m_state.messageList.isEmpty() || index < 0 || index >= m_state.messageList.size())
        return;
    // One pass both flips the row and checks them all, the flip coming first so that the check
    // sees the new value. With two of three rows selected, flipping the third turns the "全选" mark
    // on; flipping any row back turns it off.
    bool all = true;
    for (int i = 0; i < m_state.messageList.size(); ++i) {
        MessageInfo &info = m_state.messageList[i];
        if (i == index)
            info.isSelected = !info.isSelected;
        if (!info.isSelected)
            all = false;
    }
    m_state.isAll = all;
    update();
}

void MessageLogic::isAllSelect(bool value)
{
    m_state.isAll = value;
    for (MessageInfo &info : m_state.messageList)
        info.isSelected = value;
    update();
}

void MessageLogic::showMessageType()
{
    m_state.dropDown = true;
    update();
    emit messageTypeRequested();
}

void MessageLogic::chooseMessageType(int index)
{
    // The pop-up closes for every choice, but only a different index from 0 to 2 loads again:
    // choosing 1 while 1 is set just closes it.
    emit messageTypeClosed();
    m_state.dropDown = false;
    if (index != m_state.index && index >= 0 && index <= 2) {
        m_state.index = index;
        _getMessageList();
    }
    update();
}

// Lowers the arrow without a choice: no signal and no load.
void MessageLogic::dismissMessageType()
{
    m_state.dropDown = false;
    update();
}

// Selected notices 3 and 7 give "3,7"; no selection gives an empty string, which updateMessage
// treats as nothing to do.
QString MessageLogic::selectedIds() const
{
    QStringList ids;
    for (const MessageInfo &info : m_state.messageList) {
        if (info.isSelected)
            ids << QString::number(info.id);
    }
    return ids.join(QLatin1Char(','));
}

QString MessageLogic::filterLabel(int index)
{
    switch (index) {
    case 1:
        return QStringLiteral("已读");
    case 2:
        return QStringLiteral("未读");
    default:
        return QStringLiteral("全部");
    }
}

void MessageLogic::updateMessage(int state)
{
    const QString ids = selectedIds();
    if (ids.isEmpty()) {
        toast(tr_("请先选择一条消息"));
        return;
    }
    QPointer<MessageLogic> self(this);
    MessageApi::updateMessage(
        ReqUpdateMessage { ids, state },
        [self](const BaseResponse &) {
            if (!self)
                return;
            self->toast(tr_("操作成功"));
            self->afterChange();
        },
        [self](const BaseResponse &failure) {
            if (self)
                self->toast(failure.msg);
        });
}

// Sets the state of a single notice to 1, whatever is selected. Unlike updateMessage it shows no
// toast on success, only on failure.
void MessageLogic::updateMessage2(qint64 id)
{
    QPointer<MessageLogic> self(this);
    MessageApi::updateMessage(
        ReqUpdateMessage { QString::number(id), 1 },
        [self](const BaseResponse &) {
            if (self)
                self->afterChange();
        },
        [self](const BaseResponse &failure) {
            if (self)
                self->toast(failure.msg);
        });
}

void MessageLogic::messageDetail(const MessageInfo &info) { emit detailRequested(info); }

void MessageLogic::openMessage(const MessageInfo &info)
{
    // The detail is requested without waiting for the reply, so a failed update still lets the
    // notice open.
    updateMessage2(info.id);
    messageDetail(info);
}

void MessageLogic::afterChange()
{
    _getMessageList();
    // MainLogic fetches its own messages, if it is registered, so that both follow the change.
    if (auto *main = kit::Registry::instance().find<MainLogic>())
        main->getMessageList();
}

void MessageLogic::toast(const QString &text)
{
    // With no overlay the text is dropped.
    if (auto *overlay = kit::Overlay::instance())
        overlay->toast(text);
}
