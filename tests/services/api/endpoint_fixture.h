#pragma once
// The endpoint classes against the in-process test peer over loopback: the peer is the
// trading base, the market-data base and the configuration server; the start-up log and the
// instrument cache live in temporary folders; a window with an overlay shows the loading
// indicator.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThreadPool>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/config/deployment_settings.h"
#include "common/config/services_config.h"
#include "kit/overlay.h"
#include "peer_server.h"
#include "peer_session.h"
#include "routes_a.h"
#include "state_a.h"
#include "test_support.h"
#include "utils/file/file_helpers.h"
#include "utils/file/storage_paths.h"
#include "utils/http/base_response.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"

class EndpointFixture : public ::testing::Test
{
public:
    // What one call delivered: which callback ran, how often, and with what.
    struct Outcome
    {
        int successCount = 0;
        int failureCount = 0;
        QString detail; // a short description of what the callback received
        bool loadingAtCallback = false;
        bool done() const { return successCount + failureCount > 0; }
    };

protected:
    void SetUp() override
    {
        SharedPrefs::useMemoryStore();
        testsupport::fixPeerDay();
        ASSERT_TRUE(peer.start());
        installRoutesA(peer);
        ServicesConfig::setFinanceApiBaseUrl(peer.httpBaseUrl());
        ServicesConfig::setQuoteDataApiBaseUrl(peer.httpBaseUrl());
        DeploymentSettings::install(peer.deployment());
        StoragePaths::setDocumentsDir(dir.path());
        StoragePaths::setAppDataDir(dir.path());
        HttpManager::getInstance()->setTimeouts(testsupport::scaledMs(2000),
                                                testsupport::scaledMs(2000));
        HttpManager::getInstance()->interceptor().setPrinter([](const QString &) {});
        window.resize(400, 300);
        overlay = new kit::Overlay(&window);
    }

    void TearDown() override
    {
        QThreadPool::globalInstance()->waitForDone(); // a cache refresh still writing
        delete overlay;
        HttpManager::getInstance()->setTimeouts(HttpManager::defaultConnectTimeoutMs,
                                                HttpManager::defaultReceiveTimeoutMs);
        DeploymentSettings::reset();
        ServicesConfig::reset();
        StoragePaths::setDocumentsDir(QString());
        StoragePaths::setAppDataDir(QString());
        SharedPrefs::useMemoryStore();
    }

    peer::StateA &state() { return peer.state<peer::StateA>(); }

    // Logs the demo user in on the peer and stores the session as the login window does.
    QString logIn(const QString &email = QStringLiteral("demo@quorvex.test"))
    {
        peer::DemoUser *user = state().userByEmail(email);
        EXPECT_TRUE(user);
        const QString token = state().openSession(user->id);
        SharedPrefs::set(QStringLiteral("token"), token);
        SharedPrefs::set(QStringLiteral("userId"), int(user->id));
        return token;
    }

    // Waits until `path` has been answered `count` times and every answer was handled (its
    // callback, if any, has run), then lets queued callbacks run.
    void waitForAnswers(const QString &path, int count = 1)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return peer.requestCount(path) >= count; }));
        // The reply travels back and is decoded after the peer recorded the request.
        EXPECT_TRUE(testsupport::everyRequestAnswered()) << path.toStdString();
        testsupport::drainEvents();
    }

    QStringList logLines() const
    {
        QFile file(FileHelpers::logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    std::function<void()> noteLoading(Outcome &o)
    {
        return [&o] {
            o.loadingAtCallback = kit::Overlay::instance() && kit::Overlay::instance()->isLoading();
        };
    }

    PeerServer peer;
    QTemporaryDir dir;
    QWidget window;
    kit::Overlay *overlay = nullptr;
};
