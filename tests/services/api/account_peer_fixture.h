#pragma once
// An in-process test peer with a logged-in demo user, the terminal's trading base pointed at
// it, and a window whose overlay shows the loading indicator. Endpoint tests issue real
// calls over loopback and look at what the peer received and which callback ran.

#include <QJsonDocument>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include "common/config/services_config.h"
#include "kit/overlay.h"
#include "peer_routes.h"
#include "peer_session.h"
#include "peer_server.h"
#include "state_a.h"
#include "state_b.h"
#include "test_support.h"
#include "utils/http/change_outcome.h"
#include "utils/http/http_manager.h"
#include "utils/http/loading.h"
#include "utils/shared_prefs/shared_prefs.h"

// Which callback of a call ran, how often, and what it received (as text).
struct Outcome
{
    int successes = 0;
    int failures = 0;
    QString payload;

    bool done() const { return successes + failures > 0; }
    void success(const QString &what)
    {
        ++successes;
        payload = what;
    }
    void failure(const QString &what)
    {
        ++failures;
        payload = what;
    }
};

// Notes the outcome of a request that changes something in `o`: done as a success, refused or
// unknown as a failure, each with `text` of the envelope (by default its message).
inline std::function<void(const ChangeOutcome &)>
noting(Outcome &o, std::function<QString(const BaseResponse &)> text = nullptr)
{
    return [&o, text](const ChangeOutcome &c) {
        const QString what = text ? text(c.envelope()) : c.message();
        if (c.isDone())
            o.success(what);
        else
            o.failure(what);
    };
}

class AccountPeerTest : public testing::Test
{
protected:
    static inline const QStringList commonKeys { "marketNo", "versionNo", "token", "uid", "lang" };

    void SetUp() override
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_overlay = std::make_unique<kit::Overlay>(m_window.get());
        m_peer = std::make_unique<PeerServer>();
        // The demo account's rows of "today" are all the clock's day (peer_session.h).
        kit::Clock::fix(testsupport::demoSeedMoment());
        ASSERT_TRUE(m_peer->start());
        installPeerRoutes(*m_peer);
        ServicesConfig::setFinanceApiBaseUrl(m_peer->httpBaseUrl());
        HttpManager::getInstance()->setBaseUrl(m_peer->httpBaseUrl());
        login(0);
    }

    void TearDown() override
    {
        testsupport::drainEvents();
        kit::Clock::setSource({});
        m_peer.reset();
        m_overlay.reset();
        m_window.reset();
    }

    // Logs in the demo user of that index: a session on the peer, its token and id stored.
    void login(int index)
    {
        peer::StateA &a = m_peer->state<peer::StateA>();
        m_user = &a.users[index];
        m_token = a.openSession(m_user->id);
        SharedPrefs::set("token", m_token);
        SharedPrefs::set("userId", int(m_user->id));
    }

    peer::PeerAccount &account()
    {
        return m_peer->state<peer::StateB>().account(m_user->id, m_user->organUserType != 0);
    }
    peer::StateB &stateB() { return m_peer->state<peer::StateB>(); }

    // Waits for a callback; then lets queued work run so that a second callback would show.
    bool settle(const Outcome &outcome)
    {
        const bool ran = testsupport::waitUntil([&] { return outcome.done(); });
        testsupport::drainEvents();
        return ran;
    }
    // Waits until the peer has answered `count` requests to `path` and the client has handled
    // the reply (for calls whose road may run no callback).
    void settleWithoutCallback(const QString &path, int count = 1)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return m_peer->requestCount(path) >= count; }))
            << path.toStdString();
        EXPECT_TRUE(testsupport::everyRequestAnswered()) << path.toStdString();
        testsupport::waitUntil([] { return !Loading::isShowing(); });
        testsupport::drainEvents();
    }

    // The keys the peer received, in order, without the common fields.
    QStringList sentKeys(const QString &path) const
    {
        QStringList keys = m_peer->lastRequest(path).bodyKeys();
        QStringList own;
        for (const QString &key : keys) {
            if (!commonKeys.contains(key))
                own.append(key);
        }
        return own;
    }
    QJsonObject sentBody(const QString &path) const { return m_peer->lastRequest(path).json; }
    QByteArray sentRaw(const QString &path) const { return m_peer->lastRequest(path).body; }

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<kit::Overlay> m_overlay;
    std::unique_ptr<PeerServer> m_peer;
    peer::DemoUser *m_user = nullptr;
    QString m_token;
};

// As AccountPeerTest, with every block of the request log kept in m_log.
class LoggedAccountPeerTest : public AccountPeerTest
{
protected:
    void SetUp() override
    {
        AccountPeerTest::SetUp();
        HttpManager::getInstance()->interceptor().setPrinter(
            [this](const QString &text) { m_log.append(text); });
    }
    void TearDown() override
    {
        HttpManager::getInstance()->interceptor().setPrinter([](const QString &) {});
        AccountPeerTest::TearDown();
    }
    QStringList m_log;
};
