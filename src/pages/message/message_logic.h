#pragma once
// Controller of the message centre: loads the notices whenever the page is shown, keeps the
// selection and the read-state filter, and sends the bulk mark-read and delete requests and
// the mark-read of an opened notice. Only the newest list request is applied: a reply to a
// request that a later one replaced is dropped.

#include <QString>
#include <QStringList>
#include <functional>

#include "kit/logic.h"
#include "pages/message/message_state.h"

class MessageLogic : public kit::Logic
{
    Q_OBJECT
public:
    // Page index of the message centre in the main window's page view.
    static constexpr int kPage = 5;
    static constexpr int kListSize = 100;

    explicit MessageLogic(QObject *parent = nullptr);

    MessageState &state() { return m_state; }
    const MessageState &state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // Loads the first 100 notices of the current filter, when the securities account is
    // logged in.
    void _getMessageList();
    // Toggles the selection of row `index`.
    void messageSingleSelect(int index);
    // Sets the "全选" mark and every row's selection to `value`.
    void isAllSelect(bool value);
    // Opens the filter pop-up.
    void showMessageType();
    // A row of the filter pop-up was chosen: closes the pop-up; a new filter reloads the list.
    void chooseMessageType(int index);
    // The pop-up went away by a tap outside it.
    void dismissMessageType();
    // Marks the selected notices read (state 1) or deletes them (state 2).
    void updateMessage(int state);
    // Marks one notice read.
    void updateMessage2(qint64 id);
    // Opens the detail of one notice.
    void messageDetail(const MessageInfo &info);
    // A tap on a row outside its selection area: mark read and open at once.
    void openMessage(const MessageInfo &info);

    // The selected rows' ids joined by ",", in list order; empty when none is selected.
    QString selectedIds() const;
    // The label of filter `index` ("全部", "已读", "未读"), untranslated.
    static QString filterLabel(int index);

signals:
    // The view shows the filter pop-up; it reports back through chooseMessageType or
    // dismissMessageType.
    void messageTypeRequested();
    // The view removes the filter pop-up.
    void messageTypeClosed();
    // The view opens the detail dialog of `info`.
    void detailRequested(const MessageInfo &info);

private:
    void toast(const QString &text);
    // After an accepted change: the list again and the title bar's red dot.
    void afterChange();

    MessageState m_state;
    // Number of the newest list request; replies of older ones are dropped.
    quint64 m_loadSequence = 0;
    // The subscription to page switches (EventPageViewChange).
    kit::Subscription streamMessage;
};
