#pragma once
// A subscriber of the test peer's quote socket that keeps every quote it receives, by code.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QtEndian>
#include <functional>

#include "quote_server.h"
#include "services/protobuf/hq_msg.pb.h"
#include "test_support.h"

// A subscriber of the peer's quote socket that keeps every quote it receives, by code.
class QuoteTap
{
public:
    explicit QuoteTap(QuoteServer &server)
        : m_server(server)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, server.port());
    }
    bool subscribe(const QStringList &codes)
    {
        if (!m_socket.waitForConnected(testsupport::scaledMs(2000)))
            return false;
        SubscribeHqReq request;
        for (const QString &code : codes)
            request.add_stockcode(code.toStdString());
        request.set_control(1);
        request.set_realtime(1);
        m_socket.write(QuoteServer::frame(QByteArray::fromStdString(request.SerializeAsString())));
        return testsupport::waitUntil([&] { return m_server.subscribed().size() == codes.size(); });
    }
    // Reads until `done` holds over the quotes received so far.
    bool readUntil(const std::function<bool()> &done, int ms = -1)
    {
        const auto read = [&] {
            m_bytes += m_socket.readAll();
            qsizetype at = 0;
            while (m_bytes.size() - at >= 8) {
                const qint64 length = qFromBigEndian<qint32>(m_bytes.constData() + at + 4);
                if (m_bytes.size() - at < 8 + length)
                    break;
                HqMsgReq message;
                if (message.ParseFromArray(m_bytes.constData() + at + 8, int(length)))
                    m_quotes[QString::fromStdString(message.yshqinfo().contractno1())].append(
                        message.yshqinfo());
                at += 8 + length;
            }
            m_bytes.remove(0, at);
            return done();
        };
        return ms < 0 ? testsupport::waitUntil(read) : testsupport::waitUntil(read, ms);
    }
    QList<YsHqInfo> quotes(const QString &code) const { return m_quotes.value(code); }
    // The codes of the quotes received within `ms` (a stream that stays silent can only be
    // watched for a while), the quotes kept so far forgotten first.
    QSet<QString> codesWithin(int ms)
    {
        m_quotes.clear();
        readUntil([] { return false; }, ms);
        const QList<QString> codes = m_quotes.keys();
        return QSet<QString>(codes.begin(), codes.end());
    }

private:
    QuoteServer &m_server;
    QTcpSocket m_socket;
    QByteArray m_bytes;
    QHash<QString, QList<YsHqInfo>> m_quotes;
};
