#pragma once
// Bank logos named by the server: fetched only over http(s), at most 256 KiB, decoded by
// QImageReader and kept per address for the session. An address of another kind, a failed
// fetch, a larger body or a picture that does not decode gives the placeholder picture.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

class BankLogoLoader : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxBytes = 256 * 1024;
    static constexpr int kTimeoutMs = 15000;

    static BankLogoLoader *instance();

    // Calls `done` with the picture of `address`: at once when it is known, else when the
    // fetch ends. Nothing is called when `context` is gone by then.
    void load(const QString &address, QObject *context, std::function<void(const QPixmap &)> done);
    // What is known of `address`: its picture, the placeholder after a failure, none before.
    std::optional<QPixmap> cached(const QString &address) const;
    // True when `address` may be fetched at all (http or https with a host).
    static bool isFetchable(const QString &address);
    // Decodes `bytes`; a null image when they are not a picture.
    static QImage decode(const QByteArray &bytes);
    static QPixmap placeholder();

    // Forgets every picture (tests).
    void clear();
    // Number of fetches started so far (tests).
    int fetchCount() const { return m_fetches; }

private:
    struct Waiter
    {
        QPointer<QObject> context;
        bool watched = false;
        std::function<void(const QPixmap &)> done;
    };
    // A fetch in flight: its address, the body read so far, whether it was cut as too large.
    struct Fetch
    {
        QString address;
        QByteArray body;
        bool tooLarge = false;
    };
    explicit BankLogoLoader(QObject *parent);
    void fetch(const QString &address);
    // The reply's signals (the reply is the sender).
    void replyMetaData();
    void replyReadyRead();
    void replyFinished();
    // Ends `reply` as too large.
    void refuse(QNetworkReply *reply);
    void finish(const QString &address, const QPixmap &picture);

    QNetworkAccessManager *m_network = nullptr;
    QHash<QString, QPixmap> m_cache;
    QHash<QString, QList<Waiter>> m_waiting;
    QHash<QNetworkReply *, Fetch> m_replies;
    int m_fetches = 0;
};
