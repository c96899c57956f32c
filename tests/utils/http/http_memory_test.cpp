// A server that streams a reply far past the size cap, as fast as loopback carries it, from a
// thread of its own (so it is never paced by the client's event loop): whatever the request's
// method, the client stops the transfer soon after the cap and its memory grows by a bounded
// amount.
#include <gtest/gtest.h>

#include <QFile>
#include <QThread>

#include <condition_variable>
#include <mutex>

#include "common/config/services_config.h"
#include "peer_body_faults.h"
#include "peer_server.h"
#include "test_support.h"
#include "utils/http/http_manager.h"
#include "utils/shared_prefs/shared_prefs.h"

namespace {

const QString kStreamPath = QStringLiteral("FinanceAppAPI/test/streamed");
constexpr qint64 kStreamed = 500LL * 1024 * 1024;

class HttpMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SharedPrefs::useMemoryStore();
        m_thread.start();
        m_context.moveToThread(&m_thread);
        bool started = false;
        onPeerThread([this, &started] {
            m_peer = new PeerServer;
            started = m_peer->start();
        });
        ASSERT_TRUE(started);
        ServicesConfig::setFinanceApiBaseUrl(m_peer->httpBaseUrl());
        http = HttpManager::getInstance();
        http->setTimeouts(testsupport::scaledMs(5000), testsupport::scaledMs(60000));
    }

    void TearDown() override
    {
        http->abortAll();
        http->setTimeouts(HttpManager::defaultConnectTimeoutMs,
                          HttpManager::defaultReceiveTimeoutMs);
        onPeerThread([this] { delete m_peer; });
        m_thread.quit();
        m_thread.wait();
        ServicesConfig::reset();
        SharedPrefs::useMemoryStore();
    }

    void streamNext()
    {
        onPeerThread(
            [this] { m_peer->injectFault(kStreamPath, PeerFault::streamedBody(kStreamed)); });
    }

    HttpManager *http = nullptr;

private:
    // Runs `call` on the peer's thread and waits until it has run, under a standard mutex that
    // the thread sanitizer sees (a blocking queued call waits on a lock inside Qt, which it
    // does not see). This thread holds the mutex until it waits and the call takes it, so what
    // this thread made before is ordered before the call, and the call's work (the peer and its
    // state) before what this thread reads after it. The mutex itself is made before the
    // peer's thread starts.
    template <typename Call> void onPeerThread(Call call)
    {
        std::unique_lock<std::mutex> lock(m_handOff);
        m_ran = false;
        QMetaObject::invokeMethod(
            &m_context,
            [this, &call] {
                const std::lock_guard<std::mutex> held(m_handOff);
                call();
                m_ran = true;
                m_ranChanged.notify_one();
            },
            Qt::QueuedConnection);
        m_ranChanged.wait(lock, [this] { return m_ran; });
    }

    std::mutex m_handOff;
    std::condition_variable m_ranChanged;
    bool m_ran = false;
    QThread m_thread;
    QObject m_context;
    PeerServer *m_peer = nullptr;
};

TEST_F(HttpMemoryTest, AStreamFarPastTheCapIsCutSoonAfterItWhateverTheMethod)
{
    ASSERT_TRUE(testsupport::resetPeak()) << "the system cannot reset the peak resident size";
    const qint64 cap = HttpManager::maxReplyBytes;
    const struct
    {
        const char *method;
        std::function<void(std::optional<QJsonObject> &)> send;
    } cases[] = {
        { "POST",
          [this](std::optional<QJsonObject> &reply) {
              http->post(kStreamPath, false, {}, [&reply](const QJsonObject &r) { reply = r; });
          } },
        { "POST sent at most once",
          [this](std::optional<QJsonObject> &reply) {
              http->post(
                  kStreamPath, false, {}, [&reply](const QJsonObject &r) { reply = r; },
                  HttpManager::Send::AtMostOnce);
          } },
        { "GET",
          [this](std::optional<QJsonObject> &reply) {
              http->get(kStreamPath, false, {}, [&reply](const QJsonObject &r) { reply = r; });
          } },
    };
    for (const auto &c : cases) {
        streamNext();
        ASSERT_TRUE(testsupport::resetPeak());
        const qint64 before = testsupport::memoryFigure("VmRSS:");
        std::optional<QJsonObject> reply;
        c.send(reply);
        ASSERT_TRUE(testsupport::waitUntil([&] { return reply.has_value(); }, 60000)) << c.method;
        // The server goes on until it sees the connection closed.
        EXPECT_TRUE(testsupport::waitUntil([] { return PeerBodyFaults::streamEnded(); }, 60000))
            << c.method;
        const qint64 growth = testsupport::memoryFigure("VmHWM:") - before;
        const qint64 sent = PeerBodyFaults::streamedBytes();
        std::printf("[ figures  ] %s: %lld MiB sent, peak growth %lld MiB\n", c.method,
                    static_cast<long long>(sent >> 20), static_cast<long long>(growth >> 20));
        const QString code = reply->value(QStringLiteral("code")).toString();
        EXPECT_TRUE(code == QLatin1String("999999") || code == QLatin1String("999998"))
            << c.method;
        if (code == QLatin1String("999999")) {
            EXPECT_EQ(reply->value(QStringLiteral("msg")).toString(), HttpManager::tooLargeText())
                << c.method;
        }
        // What the terminal holds is bounded; what the server manages to write before the
        // connection is seen closed also depends on how busy the machine is (the socket buffers
        // of both ends fill meanwhile), so it is held only to a small share of the stream.
        if (!testsupport::sanitizerBuild()) {
            EXPECT_LT(growth, cap + HttpManager::maxReplyOverrun) << c.method;
        }
        EXPECT_LT(sent, kStreamed / 4) << c.method;
    }
}

} // namespace
