#include "utils/http/http_manager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QLocale>
#include <QMimeDatabase>
#include <QNetworkReply>
#include <QTimer>
#include <cstring>
#include <utility>

#include "common/config/services_config.h"
#include "kit/clock.h"
#include "utils/http/base_response.h"
#include "utils/http/loading.h"
#include "utils/shared_prefs/pref_keys.h"

namespace {

// The application's language: Messages makes it the default locale.
QString currentLang()
{
    const QLocale locale;
    return locale.language() == QLocale::Chinese && locale.territory() == QLocale::China
        ? QStringLiteral("zh")
        : QStringLiteral("en");
}

QPair<QByteArray, QByteArray> header(const char *name, const char *value)
{
    return { QByteArray(name), QByteArray(value) };
}

QJsonValue failureEnvelope(const QString &message)
{
    return BaseResponse::failure(message).toJson().toJsonValue();
}

QJsonValue unknownOutcomeEnvelope()
{
    return BaseResponse::unknownOutcome(HttpManager::unknownOutcomeText()).toJson().toJsonValue();
}

// A request body that can be read once and never rewound. Qt resends a request on a dropped
// connection only after rewinding its body; with this device (sent unbuffered, see
// DoNotBufferUploadDataAttribute) the rewind fails and the request ends with
// ContentReSendError instead of going out a second time.
class OneShotBody : public QIODevice
{
public:
    explicit OneShotBody(const QByteArray &data)
        : m_data(data)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    bool seek(qint64) override { return false; }
    qint64 bytesAvailable() const override
    {
        return m_data.size() - m_read + QIODevice::bytesAvailable();
    }
    qint64 size() const override { return m_data.size(); }

protected:
    qint64 readData(char *out, qint64 max) override
    {
        const qint64 n = std::min(max, qint64(m_data.size()) - m_read);
        if (n <= 0)
            return m_read >= m_data.size() ? -1 : 0;
        std::memcpy(out, m_data.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

// What Qt's network thread may read of a reply ahead of the terminal (see watch()).
constexpr qint64 kReplyReadBuffer = 1024 * 1024;

// Failures that leave no doubt that the request never reached the server.
bool neverSent(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return true;
    default:
        return false;
    }
}

} // namespace

HttpManager::HttpManager(QObject *parent)
    : QObject(parent)
{
    m_network.setParent(this); // its replies are found below the manager
    m_baseUrl = ServicesConfig::financeApiBaseUrl();
    // Redirects are followed only within the same scheme, host and port, so a POST body
    // with the token never travels to another server.
    m_network.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

HttpManager *HttpManager::getInstance(const QString &baseUrl)
{
    static HttpManager *manager = new HttpManager(qApp);
    manager->m_baseUrl = baseUrl.isEmpty() ? ServicesConfig::financeApiBaseUrl() : baseUrl;
    return manager;
}

void HttpManager::setTimeouts(int connectMs, int receiveMs)
{
    m_connectTimeoutMs = connectMs;
    m_receiveTimeoutMs = receiveMs;
}

kit::OrderedJson HttpManager::withCommonFields(const kit::OrderedJson &params)
{
    kit::OrderedJson body = params.isObject() ? params : kit::OrderedJson::object();
    body.insert(QStringLiteral("marketNo"), clientKind);
    body.insert(QStringLiteral("versionNo"), buildVersion);
    body.insert(QStringLiteral("token"), Prefs::token());
    body.insert(QStringLiteral("uid"), kit::OrderedJson(Prefs::userId()));
    body.insert(QStringLiteral("lang"), currentLang());
    return body;
}

QString HttpManager::safeFileName(const QString &name)
{
    QString base = name;
    const qsizetype slash
        = std::max(base.lastIndexOf(QLatin1Char('/')), base.lastIndexOf(QLatin1Char('\\')));
    if (slash >= 0)
        base = base.mid(slash + 1);
    QString out;
    for (const QChar c : std::as_const(base)) {
        if (c == QLatin1Char('"') || c.category() == QChar::Other_Control)
            continue;
        out += c;
    }
    out = out.trimmed();
    return out == QLatin1String(".") || out == QLatin1String("..") ? QString() : out;
}

void HttpManager::post(const QString &path, bool showLoading, const kit::OrderedJson &params,
                       Handler done, Send mode)
{
    if (showLoading)
        Loading::show();
    Call call;
    call.showLoading = showLoading;
    call.info.method = QStringLiteral("POST");
    call.info.path = path;
    call.info.body = HttpRequestInfo::Body::Json;
    call.info.json = withCommonFields(params);
    call.deliver = [done = std::move(done)](const QJsonValue &reply) { done(reply.toObject()); };
    call.atMostOnce = mode == Send::AtMostOnce;
    m_baseUrl = ServicesConfig::financeApiBaseUrl();
    const QByteArray body = call.info.json.toJson();
    if (!call.atMostOnce) {
        send(std::move(call), [this, body](const QNetworkRequest &request) {
            return m_network.post(request, body);
        });
        return;
    }
    send(std::move(call), [this, body](const QNetworkRequest &composed) {
        // Unbuffered, with its length announced, so Qt reads the body from the device itself
        // and cannot rewind it for a second sending.
        QNetworkRequest request = composed;
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        auto *device = new OneShotBody(body);
        QNetworkReply *reply = m_network.post(request, device);
        device->setParent(reply);
        return reply;
    });
}

void HttpManager::get(const QString &path, bool showLoading, const QUrlQuery &params, Handler done)
{
    if (showLoading)
        Loading::show();
    Call call;
    call.showLoading = showLoading;
    call.info.method = QStringLiteral("GET");
    call.info.path = path;
    call.info.query = params;
    call.deliver = [done = std::move(done)](const QJsonValue &reply) { done(reply.toObject()); };
    send(std::move(call),
         [this](const QNetworkRequest &request) { return m_network.get(request); });
}

void HttpManager::getText(const QString &path, bool showLoading, const QUrlQuery &params,
                          TextHandler done)
{
    if (showLoading)
        Loading::show();
    Call call;
    call.showLoading = showLoading;
    call.plainText = true;
    call.info.method = QStringLiteral("GET");
    call.info.path = path;
    call.info.query = params;
    call.deliver = std::move(done);
    send(std::move(call),
         [this](const QNetworkRequest &request) { return m_network.get(request); });
}

HttpManager::Call HttpManager::uploadCall(const QString &path, Handler done)
{
    Loading::show();
    Call call;
    call.showLoading = true;
    call.info.method = QStringLiteral("POST");
    call.info.path = path;
    call.info.body = HttpRequestInfo::Body::Multipart;
    call.deliver = [done = std::move(done)](const QJsonValue &reply) { done(reply.toObject()); };
    m_baseUrl = ServicesConfig::financeApiBaseUrl();
    call.info.baseUrl = m_baseUrl;
    return call;
}

void HttpManager::uploadImage(const QString &path, const QString &filePath, Handler done,
                              const QString &fileName)
{
    QFile file(filePath);
    QByteArray content;
    if (file.open(QIODevice::ReadOnly))
        content = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        const QString unreadable
            = QCoreApplication::translate("Quorvex", "无法读取文件%s")
                  .replace(QStringLiteral("%s"), QFileInfo(filePath).fileName());
        failLocally(uploadCall(path, std::move(done)), unreadable, file.errorString());
        return;
    }
    uploadBytes(path, content, std::move(done), fileName);
}

void HttpManager::uploadBytes(const QString &path, const QByteArray &content, Handler done,
                              const QString &fileName)
{
    Call call = uploadCall(path, std::move(done));
    QString name = safeFileName(fileName);
    if (name.isEmpty())
        name = QString::number(kit::Clock::now().toMSecsSinceEpoch()) + QStringLiteral(".jpg");

    const QString uid = QString::number(Prefs::userId());
    const QString token = Prefs::token();
    const QString mime
        = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();

    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart filePart;
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"file\"; filename=\"") + name.toUtf8() + '"');
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, mime.toLatin1());
    filePart.setBody(content);
    form->append(filePart);
    for (const auto &[key, value] : { std::pair { QStringLiteral("uid"), uid },
                                      std::pair { QStringLiteral("token"), token } }) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QByteArray("form-data; name=\"") + key.toLatin1() + '"');
        part.setBody(value.toUtf8());
        form->append(part);
    }

    call.info.json = kit::OrderedJson::object();
    call.info.json.insert(QStringLiteral("uid"), uid);
    call.info.json.insert(QStringLiteral("token"), token);
    call.info.fileParts.append(
        QStringLiteral("file: %1 (%2, %3 bytes)").arg(name, mime).arg(content.size()));
    const QByteArray contentType = "multipart/form-data; boundary=" + form->boundary();
    send(std::move(call), [this, form, contentType](const QNetworkRequest &composed) {
        QNetworkRequest request = composed;
        request.setRawHeader("Content-Type", contentType);
        QNetworkReply *reply = m_network.post(request, form);
        form->setParent(reply);
        return reply;
    });
}

std::optional<QByteArray> HttpManager::readCapped(const QString &filePath, qint64 maxBytes)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One more byte than allowed tells "exactly at the cap" from "past it", also for files
    // whose size the file system does not report (pipes, special files).
    const QByteArray content = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || content.size() > maxBytes)
        return std::nullopt;
    return content;
}

QNetworkRequest HttpManager::compose(const HttpRequestInfo &info) const
{
    QNetworkRequest request(info.url());
    for (const auto &[name, value] : info.headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(m_receiveTimeoutMs);
    // Every request is one HTTP/1.1 exchange on a connection of its own ("Connection: Close").
    // Qt would otherwise negotiate HTTP/2 on an https address; the one-shot sending of a
    // request that must reach the server at most once is made for HTTP/1.1.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

void HttpManager::send(Call call,
                       const std::function<QNetworkReply *(const QNetworkRequest &)> &start)
{
    call.info.baseUrl = m_baseUrl;
    call.info.headers = { header("Connection", "Close") };
    if (call.info.body == HttpRequestInfo::Body::Multipart)
        call.info.headers.append(header("Content-Type", "multipart/form-data"));
    else
        call.info.headers.append(header("Content-Type", "application/json;Charset=UTF-8"));
    call.info.headers.append(header("Accept-Language", "zh,zh-cn"));
    // Asked for by the terminal, so Qt hands the body over as it came and the terminal inflates
    // it (see readBody()): Qt 6.4 ends a body that inflates past its threshold and one it cannot
    // inflate with the same error.
    call.info.headers.append(header("Accept-Encoding", "gzip,deflate"));

    auto shared = std::make_shared<Call>(std::move(call));
    m_calls.push_back(shared);
    m_interceptor.onRequest(shared->info, [this, shared, start] {
        if (shared->cancelled)
            return;
        QNetworkReply *reply = start(compose(shared->info));
        shared->reply = reply;
        watch(reply);
    });
}

HttpManager::CallPtr HttpManager::callOf(const QNetworkReply *reply) const
{
    const auto it = std::find_if(m_calls.begin(), m_calls.end(), [reply](const CallPtr &call) {
        return call->reply.data() == reply;
    });
    return it == m_calls.end() ? nullptr : *it;
}

void HttpManager::endAs(QNetworkReply *reply, HttpFailure::Kind kind)
{
    const CallPtr call = callOf(reply);
    if (!call || call->abortedAs || reply->isFinished())
        return;
    call->abortedAs = kind;
    reply->abort();
}

// Nothing the terminal made is connected to the reply's signals as a functor: Qt may free a
// reply's connections on its network thread (when the reply is deleted here while that thread
// deletes the reply's request handler, itself connected to the reply, the handler's end frees
// every connection the reply's own end has cut so far). A functor freed there would be freed
// without an order to this thread's use of it that ThreadSanitizer sees, and a call held by one
// would end there, with its callback and all that the callback holds. So the reply's signals go
// to member functions of the manager, which find the call by its reply in m_calls; the call is
// held there, on this thread, until it completes.
void HttpManager::watch(QNetworkReply *reply)
{
    const auto endAs = [this, reply](HttpFailure::Kind kind) { this->endAs(reply, kind); };
    const CallPtr call = callOf(reply);

    auto *connectTimer = new QTimer(reply);
    connectTimer->setSingleShot(true);
    connectTimer->setInterval(m_connectTimeoutMs);
    call->connectTimer = connectTimer;
    connect(connectTimer, &QTimer::timeout, reply,
            [endAs] { endAs(HttpFailure::Kind::ConnectTimeout); });
    // Time spent waiting for a free connection is not connecting.
    connect(reply, &QNetworkReply::socketStartedConnecting, this, &HttpManager::replyConnecting);
    connect(reply, &QNetworkReply::requestSent, connectTimer, &QTimer::stop);
    connect(reply, &QNetworkReply::metaDataChanged, connectTimer, &QTimer::stop);

    // The whole request, however the server paces its bytes.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply,
            [endAs] { endAs(HttpFailure::Kind::ReceiveTimeout); });
    deadline->start(m_receiveTimeoutMs);

    // An announced length past the cap ends the reply before its body. Every body, announced
    // or not (chunked, ended by closing, compressed), is read into the call's own buffer as it
    // arrives and ends as soon as it passes the cap: the reply is aborted, which closes its
    // connection, and nothing more of it is read.
    //
    // Qt's network thread reads ahead of the terminal at most kReplyReadBuffer bytes once the
    // reply's read buffer is set, so a server sending faster than the terminal reads waits for
    // it. The size must reach that thread: Qt passes it on only to a request already started,
    // and a request with a body (every POST) starts on the next turn of the event loop, after
    // this function; so it is set now (a GET has started) and once more when that turn has
    // come. Without it Qt reads a POST's reply as fast as the server sends it, queueing
    // hundreds of megabytes before the abort takes effect.
    //
    // The bound: a reply's transfer stops within maxReplyOverrun bytes past maxReplyBytes, and
    // the memory it takes stays under maxReplyBytes + maxReplyOverrun (the call's buffer, Qt's
    // read-ahead and the socket's buffers), whatever the method and the reply's shape.
    reply->setReadBufferSize(kReplyReadBuffer);
    QMetaObject::invokeMethod(
        reply,
        [reply] {
            if (!reply->isFinished())
                reply->setReadBufferSize(kReplyReadBuffer);
        },
        Qt::QueuedConnection);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpManager::replyMetaData);
    connect(reply, &QNetworkReply::readyRead, this, &HttpManager::replyReadyRead);
    connect(reply, &QNetworkReply::redirected, this, &HttpManager::replyRedirected);
    connect(reply, &QNetworkReply::finished, this, &HttpManager::replyFinished);
}

void HttpManager::replyConnecting()
{
    const CallPtr call = callOf(qobject_cast<QNetworkReply *>(sender()));
    if (call && call->connectTimer)
        call->connectTimer->start();
}

void HttpManager::replyMetaData()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxReplyBytes)
        endAs(reply, HttpFailure::Kind::ResponseTooLarge);
}

void HttpManager::replyReadyRead()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    const CallPtr call = callOf(reply);
    if (!call || call->abortedAs || !reply->isOpen())
        return;
    HttpFailure::Kind why = HttpFailure::Kind::Other;
    if (!readBody(*call, reply, why)) {
        call->body.clear();
        endAs(reply, why);
    }
}

// A redirect's own body is not the answer.
void HttpManager::replyRedirected()
{
    const CallPtr call = callOf(qobject_cast<QNetworkReply *>(sender()));
    if (!call)
        return;
    call->body.clear();
    call->received = 0;
    call->inflater.reset();
    call->undecodable = false;
}

void HttpManager::replyFinished()
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    reply->deleteLater();
    if (const CallPtr call = callOf(reply))
        finish(call, reply);
}

void HttpManager::finish(const CallPtr &call, QNetworkReply *reply)
{
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;

    // What is left unread, then the size once more before anything parses the body; a
    // compressed body that came whole must have reached the end of its stream.
    HttpFailure::Kind why = HttpFailure::Kind::Other;
    if (!call->abortedAs && !readBody(*call, reply, why)) {
        call->body.clear();
        call->abortedAs = why;
    }
    if (!call->abortedAs && call->inflater && reply->error() == QNetworkReply::NoError
        && status >= 200 && status <= 299
        && call->inflater->finish() != ReplyInflater::State::Reading) {
        call->body.clear();
        call->abortedAs = HttpFailure::Kind::UnreadableBody;
    }

    if (!call->abortedAs && reply->error() == QNetworkReply::NoError && status >= 200
        && status <= 299) {
        HttpResponseInfo response;
        response.url = reply->request().url();
        response.status = status;
        response.headers = reply->rawHeaderPairs();
        response.body = std::exchange(call->body, QByteArray());
        response.plainText = call->plainText;
        if (!call->plainText)
            response.document = QJsonDocument::fromJson(response.body);
        m_interceptor.onResponse(call->info, response, [this, call, response] {
            if (call->plainText) {
                complete(call, QString::fromUtf8(response.body));
                return;
            }
            if (response.document.isObject())
                complete(call, QJsonValue(response.document.object()));
            else
                complete(call,
                         call->atMostOnce ? unknownOutcomeEnvelope()
                                          : failureEnvelope(badFormatText()));
        });
        return;
    }

    HttpFailure failure = failureOf(*call, reply, status);
    if (call->atMostOnce && mayHaveArrived(*call, reply, failure)) {
        failure.outcomeUnknown = true;
        failure.message = unknownOutcomeText();
    }
    m_interceptor.onError(call->info, failure, [this, call, failure] {
        complete(call,
                 failure.outcomeUnknown ? unknownOutcomeEnvelope()
                                        : failureEnvelope(failure.message));
    });
}

bool HttpManager::readBody(Call &call, QNetworkReply *reply, HttpFailure::Kind &why)
{
    const QVariant statusAttr = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttr.isValid() ? statusAttr.toInt() : 0;
    // Only an answer's body must be readable; an error page's is kept for the log as it comes.
    const bool answer = status >= 200 && status <= 299;
    const ReplyInflater::Coding coding
        = ReplyInflater::codingOf(reply->rawHeader("Content-Encoding"));
    if ((coding == ReplyInflater::Coding::Gzip || coding == ReplyInflater::Coding::Deflate)
        && !call.inflater)
        call.inflater = std::make_shared<ReplyInflater>(coding, maxReplyBytes);
    if (coding == ReplyInflater::Coding::Other && answer) {
        call.undecodable = true;
        why = HttpFailure::Kind::UnreadableBody;
        return false;
    }
    if (!call.inflater) {
        // Straight into the body, at most one byte past the cap.
        const qint64 wanted = qMin(reply->bytesAvailable(), maxReplyBytes + 1 - call.received);
        if (wanted > 0) {
            const qsizetype at = call.body.size();
            ReplyInflater::makeRoom(call.body, at + qsizetype(wanted), maxReplyBytes);
            call.body.resize(at + qsizetype(wanted));
            const qint64 got = reply->read(call.body.data() + at, wanted);
            call.body.resize(at + qsizetype(qMax<qint64>(got, 0)));
            call.received += qMax<qint64>(got, 0);
        }
        if (call.received <= maxReplyBytes)
            return true;
        why = HttpFailure::Kind::ResponseTooLarge;
        return false;
    }
    // A compressed body in steps, so that what it inflates to is checked as it grows.
    constexpr qint64 kStep = 64 * 1024;
    char chunk[kStep];
    while (reply->bytesAvailable() > 0) {
        const qint64 got = reply->read(chunk, qMin(kStep, maxReplyBytes + 1 - call.received));
        if (got <= 0)
            break;
        call.received += got;
        if (call.received > maxReplyBytes) {
            why = HttpFailure::Kind::ResponseTooLarge;
            return false;
        }
        switch (call.inflater->feed(QByteArrayView(chunk, qsizetype(got)), call.body)) {
        case ReplyInflater::State::Reading:
            break;
        case ReplyInflater::State::TooLarge:
            why = HttpFailure::Kind::ResponseTooLarge;
            return false;
        case ReplyInflater::State::Unreadable:
            if (!answer)
                return true; // what inflated so far is the log's
            why = HttpFailure::Kind::UnreadableBody;
            return false;
        }
    }
    return true;
}

bool HttpManager::mayHaveArrived(const Call &call, QNetworkReply *reply, const HttpFailure &failure)
{
    if (failure.hasResponse) {
        // A gateway that gave up waiting, or lost the back end, says nothing of whether the
        // back end carried the request out; any other status is the server's refusal.
        return failure.status == 502 || failure.status == 503 || failure.status == 504;
    }
    if (call.abortedAs)
        return *call.abortedAs != HttpFailure::Kind::ConnectTimeout
            && *call.abortedAs != HttpFailure::Kind::Cancel;
    return !neverSent(reply->error());
}

HttpFailure HttpManager::failureOf(const Call &call, QNetworkReply *reply, int status) const
{
    HttpFailure failure;
    failure.detail = reply->errorString();
    const QNetworkReply::NetworkError error = reply->error();
    if (call.abortedAs) {
        failure.kind = *call.abortedAs;
        switch (failure.kind) {
        case HttpFailure::Kind::ConnectTimeout:
            failure.message = connectTimeoutText();
            failure.detail = QStringLiteral("no connection within %1 ms").arg(m_connectTimeoutMs);
            break;
        case HttpFailure::Kind::ReceiveTimeout:
            failure.message = receiveTimeoutText();
            failure.detail = QStringLiteral("not finished within %1 ms").arg(m_receiveTimeoutMs);
            break;
        case HttpFailure::Kind::ResponseTooLarge:
            failure.message = tooLargeText();
            failure.detail = QStringLiteral("reply larger than %1 bytes").arg(maxReplyBytes);
            break;
        case HttpFailure::Kind::UnreadableBody:
            failure.message = badFormatText();
            failure.detail = call.undecodable
                ? QStringLiteral("body in an encoding not asked for: %1")
                      .arg(QString::fromLatin1(reply->rawHeader("Content-Encoding")))
                : QStringLiteral("compressed body that cannot be inflated");
            break;
        default:
            failure.message = networkErrorText();
            break;
        }
        return failure;
    }
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        failure.kind = HttpFailure::Kind::ReceiveTimeout;
        failure.message = receiveTimeoutText();
        return failure;
    }
    if (status >= 200 && status <= 299) {
        // The status arrived but the body broke off.
        failure.kind = HttpFailure::Kind::ConnectionError;
        failure.message = incompleteText();
        return failure;
    }
    if (status != 0) {
        failure.kind = HttpFailure::Kind::BadResponse;
        failure.hasResponse = true;
        failure.status = status;
        failure.headers = reply->rawHeaderPairs();
        failure.body = call.body;
        failure.message = statusText(status);
        return failure;
    }
    if (error >= QNetworkReply::ConnectionRefusedError
        && error <= QNetworkReply::UnknownNetworkError) {
        failure.kind = HttpFailure::Kind::ConnectionError;
        failure.message = error == QNetworkReply::ConnectionRefusedError
                || error == QNetworkReply::HostNotFoundError
            ? unreachableText()
            : networkErrorText();
        return failure;
    }
    failure.message = networkErrorText();
    return failure;
}

void HttpManager::complete(const CallPtr &call, const QJsonValue &result)
{
    const auto it = std::find(m_calls.begin(), m_calls.end(), call);
    if (it == m_calls.end())
        return; // already completed (cancelled, then finished)
    m_calls.erase(it);
    if (call->showLoading)
        Loading::dismiss();
    if (call->deliver && !call->cancelled)
        call->deliver(result);
}

void HttpManager::failLocally(Call call, const QString &message, const QString &detail)
{
    auto shared = std::make_shared<Call>(std::move(call));
    m_calls.push_back(shared);
    HttpFailure failure;
    failure.message = message;
    failure.detail = detail;
    m_interceptor.onError(shared->info, failure, [this, shared, message] {
        // Never inline: the caller's code after the call runs first, as for a real reply.
        QTimer::singleShot(0, this,
                           [this, shared, message] { complete(shared, failureEnvelope(message)); });
    });
}

void HttpManager::dropConnections() { m_network.clearConnectionCache(); }

void HttpManager::abortAll()
{
    const std::vector<CallPtr> calls = m_calls;
    for (const CallPtr &call : calls) {
        call->cancelled = true;
        if (call->reply && !call->reply->isFinished()) {
            call->abortedAs = HttpFailure::Kind::Cancel;
            call->reply->abort(); // finishes now: logged, loading dismissed, no callback
        }
        complete(call, QJsonValue());
    }
    // The next session starts on fresh connections.
    dropConnections();
}

// The texts live in the terminal's translation tables (context "Quorvex").
QString HttpManager::connectTimeoutText()
{
    return QCoreApplication::translate("Quorvex", "连接服务器超时");
}

QString HttpManager::receiveTimeoutText()
{
    return QCoreApplication::translate("Quorvex", "服务器响应超时");
}

QString HttpManager::tooLargeText()
{
    return QCoreApplication::translate("Quorvex", "服务器回复过大");
}

QString HttpManager::statusText(int status)
{
    return QCoreApplication::translate("Quorvex", "服务器返回错误（%s）")
        .replace(QStringLiteral("%s"), QString::number(status));
}

QString HttpManager::incompleteText()
{
    return QCoreApplication::translate("Quorvex", "服务器回复不完整");
}

QString HttpManager::unreachableText()
{
    return QCoreApplication::translate("Quorvex", "无法连接服务器");
}

QString HttpManager::networkErrorText()
{
    return QCoreApplication::translate("Quorvex", "网络异常");
}

QString HttpManager::badFormatText()
{
    return QCoreApplication::translate("Quorvex", "服务器回复格式错误");
}

QString HttpManager::requestFailedText()
{
    return QCoreApplication::translate("Quorvex", "服务请求失败（网络异常）");
}

QString HttpManager::unknownOutcomeText()
{
    return QCoreApplication::translate("Quorvex", "请求结果未知，请核对记录后再操作");
}
