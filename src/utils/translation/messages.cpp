/*
 * Keeps the application's installed translators in step with one current locale. setLocale() takes
 * out the earlier set, changes the default locale, then installs Qt's own table and the terminal's
 * tables in reverse lookup order. Translators are loaded on first need and kept in two caches, so
 * switching back to a locale reuses them. The stored preference selects the locale through
 * applyStoredLanguage(), and switchLanguage() changes both.
 */
#include "utils/translation/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"

Messages *Messages::instance()
{
    // Never deleted, so the translators parented to it stay valid for as long as the application
    // may search them.
    static Messages *messages = new Messages();
    return messages;
}

Messages::Messages()
    : QObject(nullptr)
{ }

const QList<QPair<QString, QString>> &Messages::keys()
{
    static const QList<QPair<QString, QString>> tables = {
        { QStringLiteral("zh_CN"), QStringLiteral(":/i18n/quorvex_zh_CN.qm") },
        { QStringLiteral("en_US"), QStringLiteral(":/i18n/quorvex_en_US.qm") },
    };
    return tables;
}

QTranslator *Messages::translatorFor(const QString &localeKey)
{
    for (const auto &[key, translator] : std::as_const(m_translators)) {
        if (key == localeKey)
            return translator;
    }
    for (const auto &[key, path] : keys()) {
        if (key != localeKey)
            continue;
        auto *translator = new QTranslator(this);
        // A failed load is not cached, so the next request for this key tries the file again and
        // repeats the warning.
        if (!translator->load(path)) {
            qWarning("Messages: cannot load the translation table %s", qPrintable(path));
            delete translator;
            return nullptr;
        }
        m_translators.append({ key, translator });
        return translator;
    }
    return nullptr;
}

QStringList Messages::qtTranslationDirs()
{
    QStringList dirs;
    // applicationDirPath() needs an application object; without one only Qt's installed path is
    // searched.
    if (QCoreApplication::instance())
        dirs << QDir(QCoreApplication::applicationDirPath())
                    .filePath(QStringLiteral("translations"));
    dirs << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    return dirs;
}

QTranslator *Messages::qtTranslatorFor(const QString &localeName)
{
    for (const auto &[key, translator] : std::as_const(m_qtTranslators)) {
        if (key == localeName)
            return translator;
    }
    QTranslator *found = nullptr;
    for (const QString &dir : qtTranslationDirs()) {
        auto *translator = new QTranslator(this);
        // "qtbase_zh_CN.qm", else the language's "qtbase_zh.qm".
        if (translator->load(QLocale(localeName), QStringLiteral("qtbase"), QStringLiteral("_"),
                             dir)) {
            found = translator;
            break;
        }
        delete translator;
    }
    if (!found)
        qWarning("Messages: no translation of Qt's own texts for %s", qPrintable(localeName));
    // A null result is stored too, so a locale without a Qt table is searched for, and warned
    // about, once.
    m_qtTranslators.append({ localeName, found });
    return found;
}

void Messages::uninstallAll()
{
    // This only detaches the translators from the application; the objects stay in the caches for
    // later use.
    for (QTranslator *translator : std::as_const(m_installed))
        QCoreApplication::removeTranslator(translator);
    m_installed.clear();
}

void Messages::setLocale(const QString &localeName)
{
    // Qt searches the translator installed last first, so the order of installation is the
    // reverse of the lookup order: fallback, then tables of the same language, then the exact
    // table of the locale.
    uninstallAll();
    m_locale = localeName;
    // The application's language is the default locale: the request field "lang" and number
    // and date formats follow it, never the machine's locale. No locale shows the Chinese keys.
    QLocale::setDefault(QLocale(localeName.isEmpty() ? fallbackLocale() : localeName));
    if (!localeName.isEmpty()) {
        // Qt's own texts first, so the terminal's tables are searched before them.
        if (QTranslator *qt = qtTranslatorFor(localeName)) {
            QCoreApplication::installTranslator(qt);
            m_installed.append(qt);
        }
        const QString language = localeName.section(QLatin1Char('_'), 0, 0);
        QList<QString> order; // lookup order, first searched first
        for (const auto &[key, path] : keys()) {
            if (key == localeName)
                order.append(key);
        }
        // Adds tables that share the language. For "en_GB" no key matches exactly, "en" then finds
        // "en_US", and the fallback follows: the lookup order is en_US, zh_CN.
        for (const auto &[key, path] : keys()) {
            if (key.startsWith(language) && !order.contains(key))
                order.append(key);
        }
        if (!order.contains(fallbackLocale()))
            order.append(fallbackLocale());
        // Walking backwards installs zh_CN before en_US in that example, so Qt asks en_US first. A
        // table that fails to load is skipped and the others still serve.
        for (auto it = order.crbegin(); it != order.crend(); ++it) {
            if (QTranslator *translator = translatorFor(*it)) {
                QCoreApplication::installTranslator(translator);
                m_installed.append(translator);
            }
        }
    }
    emit localeChanged(m_locale);
}

QString Messages::storedLocale()
{
    return SharedPrefs::getInt(QStringLiteral("language"), 0) == 0 ? QStringLiteral("zh_CN")
                                                                   : QStringLiteral("en_US");
}

void Messages::applyStoredLanguage() { setLocale(storedLocale()); }

void Messages::switchLanguage(bool english)
{
    // localeChanged goes out inside this call, before the preference is written; EventLanguage
    // comes after both steps.
    setLocale(english ? QStringLiteral("en_US") : QStringLiteral("zh_CN"));
    SharedPrefs::set(QStringLiteral("language"), english ? 1 : 0);
    eventbus().fire(EventLanguage {});
}
