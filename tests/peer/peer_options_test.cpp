// The peer's large instrument list and its fixed socket ports across a restart.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

#include "state_a.h"
#include "synthetic_instruments.h"
#include "test_support.h"

namespace {

// Checks that addSyntheticInstruments fills a StateA to the asked size with distinct, named rows,
// and that the built program listens on the ports it is given, twice in a row. The first test
// works in-process on the state alone. The second starts the program that peerProgram names, hands
// it the ports freePorts found, and reads its standard output to learn when to connect. It is
// skipped when no such program exists.
QString peerProgram()
{
    QString program = qEnvironmentVariable("QUORVEX_PEER");
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath() + "/quorvex-peer";
    return program;
}

// Two distinct free ports (both probes listen at once, so they differ).
std::pair<quint16, quint16> freePorts()
{
    QTcpServer a, b;
    a.listen(QHostAddress::LocalHost);
    b.listen(QHostAddress::LocalHost);
    // The ports are read while both probes still listen; the probes close on return, which frees
    // the ports for the program. A probe that failed to listen gives 0.
    return { a.serverPort(), b.serverPort() };
}

bool accepts(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(testsupport::scaledMs(2000));
}

} // namespace

TEST(PeerInstruments, FillsTheListToTheAskedSizeOverAllThreeMarkets)
{
    peer::StateA state;
    const int demo = state.listedCount();
    EXPECT_EQ(peer::addSyntheticInstruments(state, 20000), 20000 - demo);
    EXPECT_EQ(state.listedCount(), 20000);
    // The sets below still count 20000 after this call, so it must not trim the list either.
    EXPECT_EQ(peer::addSyntheticInstruments(state, 500), 0) << "a smaller list adds nothing";

    QSet<QString> innerCodes;
    QSet<qint64> ids;
    QSet<QString> marketNos;
    int traditional = 0;
    const QJsonArray groups = state.stockIndexData();
    for (const QJsonValue &g : groups) {
        const QJsonArray stocks = g.toObject().value("stockList").toArray();
        // An even split over three markets would be about 6666 each, so the bound leaves room for
        // uneven shares.
        EXPECT_GT(stocks.size(), 3000) << "every market gets its share";
        for (const QJsonValue &v : stocks) {
            const QJsonObject o = v.toObject();
            innerCodes.insert(o.value("innerCode").toString());
            ids.insert(o.value("id").toInteger());
            marketNos.insert(o.value("marketNo").toString());
            const QString name = o.value("name").toString();
            ASSERT_FALSE(name.isEmpty());
            if (name.contains(u'國') || name.contains(u'銀') || name.contains(u'東'))
                ++traditional;
            EXPECT_GT(o.value("lastPrice").toDouble(), 0);
        }
    }
    // A set drops repeats, so a single duplicate would leave 19999 here.
    EXPECT_EQ(innerCodes.size(), 20000) << "inner codes are unique";
    EXPECT_EQ(ids.size(), 20000);
    EXPECT_EQ(marketNos, (QSet<QString> { "101", "102", "103", "104", "105", "106" }));
    EXPECT_GT(traditional, 1000);
    // The quote stream finds them like the demo instruments.
    EXPECT_NE(state.instrumentByInnerCode(QStringLiteral("10000_XHKG")), nullptr);
}

TEST(PeerProgram, KeepsItsSocketPortsAcrossARestart)
{
    const QString program = peerProgram();
    if (!QFileInfo::exists(program))
        GTEST_SKIP() << "no quorvex-peer program at " << program.toStdString();
    const auto [trade, quote] = freePorts();
    ASSERT_NE(trade, 0);
    const QStringList args { "--trade-port", QString::number(trade), "--quote-port",
                             QString::number(quote), "--instruments", "3000" };
    for (int run = 0; run < 2; ++run) {
        QProcess process;
        process.start(program, args);
        ASSERT_TRUE(process.waitForStarted());
        QByteArray out;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            out += process.readAllStandardOutput();
            return out.contains("quote-port=");
        })) << "run " << run << ": " << process.readAllStandardError().toStdString();
        // The newline keeps a longer number from matching, such as 40001 for port 4000.
        EXPECT_TRUE(out.contains("trade-port=" + QByteArray::number(trade) + "\n"));
        EXPECT_TRUE(out.contains("quote-port=" + QByteArray::number(quote) + "\n"));
        EXPECT_TRUE(accepts(trade));
        EXPECT_TRUE(accepts(quote));
        process.kill();
        // The first run must be gone, and its ports released, before the next one asks for the
        // same two.
        process.waitForFinished();
    }
    QProcess bad;
    // A value that is no number has to end the program by itself with code 2; one that went on to
    // serve would fail the wait.
    bad.start(program, { "--instruments", "many" });
    ASSERT_TRUE(bad.waitForFinished());
    EXPECT_EQ(bad.exitCode(), 2);
}
