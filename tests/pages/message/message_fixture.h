#pragma once
// The message centre in a logged-in session against the in-process test peer: the session of
// the main window's tests (database, overlay with toasts, reference store), with the peer's
// notice list and its probe picture.

#include <QJsonObject>

#include "kit/registry.h"
#include "notice_routes.h"
#include "pages/main/main_session_fixture.h"
#include "pages/message/message_logic.h"
#include "peer_fault.h"
#include "test_support.h"
#include "utils/eventbus/eventbus_util.h"
#include "widgets/pop_toast_manager.h"

class MessageFixture : public MainSessionFixture
{
protected:
    static inline const QString kUpdate = QStringLiteral("FinanceAppAPI/sysnotice/update");

    void TearDown() override
    {
        PopToastManager::instance()->dissmiss();
        MainSessionFixture::TearDown();
    }

    // The list requests of the message centre (the red dot's asks for one notice only).
    QList<QJsonObject> listRequests() const
    {
        QList<QJsonObject> out;
        for (const PeerRequest &r : m_peer.requestsTo(kNotices)) {
            if (r.json.value("size").toInt() == MessageLogic::kListSize)
                out << r.json;
        }
        return out;
    }
    // The red dot's requests: {start 0, size 1, state 2}.
    int dotRequests() const
    {
        int n = 0;
        for (const PeerRequest &r : m_peer.requestsTo(kNotices)) {
            if (r.json.value("size").toInt() == 1 && r.json.value("state").toInt() == 2)
                ++n;
        }
        return n;
    }

    // Shows page 5 and waits until the list request `count` was answered and applied.
    void showPage(bool reselect = false) { eventbus().fire(EventPageViewChange { 5.0, reselect }); }
    void listAnswered(int count)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return listRequests().size() >= count; }))
            << "list requests: " << listRequests().size();
        EXPECT_TRUE(testsupport::everyRequestAnswered());
        testsupport::drainEvents();
    }

    static QList<qint64> idsOf(const QList<MessageInfo> &list)
    {
        QList<qint64> ids;
        for (const MessageInfo &m : list)
            ids << m.id;
        return ids;
    }
};
