#pragma once
// A running test peer that is the trading base of the HTTP client, with the client's log
// captured and short time-outs.

#include <gtest/gtest.h>

#include <QStringList>

#include "common/config/services_config.h"
#include "peer_server.h"
#include "test_support.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"

class HttpFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SharedPrefs::useMemoryStore();
        ASSERT_TRUE(peer.start());
        ServicesConfig::setFinanceApiBaseUrl(peer.httpBaseUrl());
        http = HttpManager::getInstance();
        http->setTimeouts(testsupport::scaledMs(2000), testsupport::scaledMs(2000));
        http->interceptor().setPrinter([this](const QString &text) { log.append(text); });
    }

    void TearDown() override
    {
        // A call still running would call back into this test's dead stack frame later.
        http->abortAll();
        http->setTimeouts(HttpManager::defaultConnectTimeoutMs,
                          HttpManager::defaultReceiveTimeoutMs);
        http->interceptor().setPrinter([](const QString &) {});
        ServicesConfig::reset();
        SharedPrefs::useMemoryStore();
    }

    // POSTs and waits for the reply map.
    QJsonObject postAndWait(const QString &path, const kit::OrderedJson &params = {},
                            bool loading = false)
    {
        std::optional<QJsonObject> reply;
        http->post(path, loading, params, [&](const QJsonObject &r) { reply = r; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }));
        return reply.value_or(QJsonObject());
    }

    QString logText() const { return log.join(QLatin1Char('\n')); }

    PeerServer peer;
    HttpManager *http = nullptr;
    QStringList log;
};
