/*
 * Looks up texts in the installed translators under the one context that Messages names, and fills
 * placeholders only after the lookup, so the key must contain its "%s" unchanged.
 */
#include "utils/translation/translate.h"

#include <QCoreApplication>

#include "utils/translation/messages.h"

QString tr_(const char *key) { return QCoreApplication::translate(Messages::context(), key); }

QString tr_(const QString &key)
{
    const QByteArray utf8 = key.toUtf8();
    return QCoreApplication::translate(Messages::context(), utf8.constData());
}

QString tr_(const char *key, const QStringList &args) { return fillPlaceholders(tr_(key), args); }

QString tr_(const QString &key, const QStringList &args)
{
    return fillPlaceholders(tr_(key), args);
}

QString fillPlaceholders(const QString &text, const QStringList &args)
{
    static const QString placeholder = QStringLiteral("%s");
    QString result = text;
    qsizetype from = 0;
    for (const QString &arg : args) {
        const qsizetype at = result.indexOf(placeholder, from);
        if (at < 0)
            break;
        result.replace(at, placeholder.size(), arg);
        // Continuing behind the inserted text keeps a "%s" inside an argument literal: "%s-%s"
        // with "%s" and "B" gives "%s-B".
        from = at + arg.size();
    }
    return result;
}
