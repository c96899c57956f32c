#include "peer_request.h"

#include <QRegularExpression>

#include "utils/http/http_log_format.h"

QByteArray PeerRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QStringList PeerRequest::bodyKeys() const
{
    const kit::OrderedJson decoded = HttpLogFormat::decodeBody(body);
    return decoded.isObject() ? decoded.keys() : QStringList();
}

const PeerPart *PeerRequest::part(const QString &name) const
{
    for (const PeerPart &p : parts) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

namespace {

QString dispositionParam(const QByteArray &disposition, const char *param)
{
    const QRegularExpression re(
        QStringLiteral("(?:^|;)\\s*%1=\"([^\"]*)\"").arg(QLatin1String(param)));
    const auto match = re.match(QString::fromUtf8(disposition));
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

bool PeerRequest::parseMultipart(const QByteArray &contentType, const QByteArray &body,
                                 QList<PeerPart> &parts)
{
    if (!contentType.toLower().startsWith("multipart/form-data"))
        return false;
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0)
        return false;
    QByteArray boundary = contentType.mid(at + 9).trimmed();
    if (const qsizetype semi = boundary.indexOf(';'); semi >= 0)
        boundary.truncate(semi);
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    const QByteArray delimiter = "--" + boundary;

    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return false;
    while (true) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return true; // closing delimiter
        pos += 2; // CRLF
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            return false;
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            return false;
        PeerPart part;
        const QList<QByteArray> lines = body.mid(pos, headerEnd - pos).split('\n');
        for (const QByteArray &raw : lines) {
            const QByteArray line = raw.trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = dispositionParam(value, "name");
                part.fileName = dispositionParam(value, "filename");
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts.append(part);
        pos = next + 2;
    }
}
