/*
 * Gives each caller of load() a picture, from m_cache or from one shared fetch per address.
 * Callers that must wait are queued in m_waiting, and the first of them starts fetch(). The
 * reply's signals fill the entry in m_replies, and replyFinished() decodes the body and passes the
 * result to finish(), which caches it and calls the queue. Failures take the same way with the
 * placeholder, so a cached address, good or bad, is not fetched again before clear().
 */
#include "widgets/bank_logo_loader.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QUrl>

namespace {

// Pictures larger than this are not logos; their decoding is refused before it allocates.
constexpr int kMaxSide = 1024;

} // namespace

BankLogoLoader::BankLogoLoader(QObject *parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    // A redirect to another scheme, host or port ends the reply with an error, and so gives the
    // placeholder.
    m_network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

BankLogoLoader *BankLogoLoader::instance()
{
    // The application object owns the loader. The QPointer turns null when that owner deletes it,
    // so a later call makes a new loader instead of returning a dangling pointer.
    static QPointer<BankLogoLoader> loader;
    if (!loader)
        loader = new BankLogoLoader(QCoreApplication::instance());
    return loader;
}

bool BankLogoLoader::isFetchable(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Validity alone is not enough: "logo.png" parses as a valid relative address, with neither
    // scheme nor host.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

QImage BankLogoLoader::decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // size() is asked before the picture is decoded. A format that cannot tell its size is refused
    // too. 1024 x 1024 passes, 1025 x 10 does not.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return {};
    return reader.read();
}

QPixmap BankLogoLoader::placeholder()
{
    // A grey bank front: a roof, three columns and a base.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF8A8F99));
    const QPointF roof[] = { { 16, 3 }, { 29, 11 }, { 3, 11 } };
    p.drawPolygon(roof, 3);
    for (int x : { 6, 14, 22 })
        p.drawRect(QRectF(x, 13, 4, 11));
    p.drawRect(QRectF(3, 25, 26, 4));
    p.end();
    // Set after the drawing, so the coordinates above are plain pixels; the 32 pixels then show as
    // 16 x 16.
    picture.setDevicePixelRatio(2);
    return picture;
}

std::optional<QPixmap> BankLogoLoader::cached(const QString &address) const
{
    const auto it = m_cache.constFind(address);
    if (it == m_cache.constEnd())
        return std::nullopt;
    return *it;
}

void BankLogoLoader::load(const QString &address, QObject *context,
                          std::function<void(const QPixmap &)> done)
{
    if (const auto known = cached(address)) {
        if (done)
            done(*known);
        return;
    }
    if (!isFetchable(address)) {
        m_cache.insert(address, placeholder());
        if (done)
            done(m_cache.value(address));
        return;
    }
    // Asked before the next line, whose operator[] creates the entry.
    const bool first = !m_waiting.contains(address);
    // A null QPointer may mean "none given" or "deleted since", so `watched` records which it was.
    m_waiting[address].append(Waiter { context, context != nullptr, std::move(done) });
    if (first)
        fetch(address);
}

// A fetch's state lives in m_replies and the reply's signals go to member functions, not to
// functors: Qt may free a reply's connections on its network thread (when the reply is deleted
// here while that thread ends the reply's request handler), and a functor, with what it held,
// would end there.
void BankLogoLoader::fetch(const QString &address)
{
    ++m_fetches;
    QNetworkRequest request { QUrl(address, QUrl::StrictMode) };
    request.setTransferTimeout(kTimeoutMs);
    QNetworkReply *reply = m_network->get(request);
    m_replies.insert(reply, Fetch { address, QByteArray(), false });
    connect(reply, &QNetworkReply::metaDataChanged, this, &BankLogoLoader::replyMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &BankLogoLoader::replyReadyRead);
    connect(reply, &QNetworkReply::finished, this, &BankLogoLoader::replyFinished);
}

void BankLogoLoader::refuse(QNetworkReply *reply)
{
    const auto it = m_replies.find(reply);
    // The flag comes before abort(), which makes the reply emit finished(); replyFinished() then
    // takes the entry out, so `it` must not be used after that.
    if (it != m_replies.end())
        it->tooLarge = true;
    reply->abort();
}

void BankLogoLoader::replyMetaData()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    // The header may be absent; then only the count in replyReadyRead() sets the limit.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > kMaxBytes)
        refuse(reply);
}

void BankLogoLoader::replyReadyRead()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    const auto it = m_replies.find(reply);
    if (it == m_replies.end() || it->tooLarge)
        return;
    // Reads at most one byte past the limit, enough to prove the excess: with 262000 bytes held,
    // at most 145 more are read.
    it->body.append(reply->read(kMaxBytes + 1 - it->body.size()));
    if (it->body.size() > kMaxBytes)
        refuse(reply);
}

void BankLogoLoader::replyFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    reply->deleteLater();
    Fetch fetched = m_replies.take(reply);
    QPixmap picture;
    if (!fetched.tooLarge && reply->error() == QNetworkReply::NoError) {
        // Takes what was still unread when the reply ended, under the same limit.
        fetched.body.append(reply->read(kMaxBytes + 1 - fetched.body.size()));
        if (fetched.body.size() <= kMaxBytes)
            picture = QPixmap::fromImage(decode(fetched.body));
    }
    finish(fetched.address, picture.isNull() ? placeholder() : picture);
}

void BankLogoLoader::finish(const QString &address, const QPixmap &picture)
{
    m_cache.insert(address, picture);
    // The cache is filled and the queue taken out before any callback runs, so a callback that
    // loads this address again is answered from the cache and leaves this list alone.
    const QList<Waiter> waiters = m_waiting.take(address);
    for (const Waiter &waiter : waiters) {
        if (waiter.watched && !waiter.context)
            continue;
        if (waiter.done)
            waiter.done(picture);
    }
}

void BankLogoLoader::clear()
{
    // Fetches in flight go on: they still answer their waiters and store their pictures.
    m_cache.clear();
    m_fetches = 0;
}
