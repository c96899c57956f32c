/*
 * Masks token values in Qt's log messages: install() puts a handler in front that runs each
 * message through scrubbed() and passes the result to the handler it displaced.
 */
#include "utils/http/message_scrubber.h"

#include <QRegularExpression>

#include "utils/http/http_log_format.h"

namespace {

QtMessageHandler previousHandler = nullptr;

void scrubbingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString clean = MessageScrubber::scrubbed(message);
    if (previousHandler)
        previousHandler(type, context, clean);
    else
        qt_message_output(type, context, clean);
}

} // namespace

QString MessageScrubber::scrubbed(const QString &text)
{
    // Both patterns need this word, in either case, so other messages skip the regex work.
    if (!text.contains(QLatin1String("token"), Qt::CaseInsensitive))
        return text;
    // token=… up to the next separator of a query or of a quoted address, also
    // percent-encoded inside another address; "token": "…" in JSON text.
    static const QRegularExpression query(
        QStringLiteral(R"((token(?:=|%3D))(?:(?!%26)[^&\s'"#<>])*)"),
        QRegularExpression::CaseInsensitiveOption);
    // The opening quote is optional, so an unquoted value is masked too: in "token":123} the 123
    // goes and the brace stays.
    static const QRegularExpression json(QStringLiteral(R"(("token"\s*:\s*"?)[^"\s,}]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out = text;
    out.replace(query, QStringLiteral("\\1") + HttpLogFormat::mask);
    out.replace(json, QStringLiteral("\\1") + HttpLogFormat::mask);
    return out;
}

void MessageScrubber::install()
{
    // A repeated install gets scrubbingHandler itself back; storing that as the previous handler
    // would make it call itself without end.
    const QtMessageHandler current = qInstallMessageHandler(scrubbingHandler);
    if (current != scrubbingHandler)
        previousHandler = current;
}
