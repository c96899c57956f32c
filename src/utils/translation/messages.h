#pragma once
// The translation provider: the tables by locale key ("zh_CN", "en_US"), the current locale
// and the translators installed for it. Tables are Qt translation files compiled into the
// binary; the Chinese table always serves as fallback under the table of the current locale.
// Qt's own texts (its file dialog, a field's context menu) follow the same locale, from the
// translations Qt ships.

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QString>

class QTranslator;

class Messages : public QObject
{
    Q_OBJECT
public:
    static Messages *instance();

    // Locale key → resource path of its compiled table, in registration order.
    static const QList<QPair<QString, QString>> &keys();
    static QString fallbackLocale() { return QStringLiteral("zh_CN"); }
    // The translation context every table uses.
    static const char *context() { return "Quorvex"; }

    // Applies a locale ("en_US", "zh_CN", or any language_COUNTRY name); an empty name means
    // no locale, so every text shows its key. The locale (zh_CN for none) becomes the default
    // QLocale, which the request field "lang" reads. Views receive a LanguageChange event.
    void setLocale(const QString &localeName);
    QString currentLocale() const { return m_locale; }
    bool isEnglish() const { return m_locale.startsWith(QStringLiteral("en")); }

    // Where Qt's own translations are looked for: a "translations" folder beside the
    // executable (a bundled terminal), then Qt's installed translations.
    static QStringList qtTranslationDirs();

    // The locale of the stored preference "language": 0 (default) "zh_CN", else "en_US".
    static QString storedLocale();
    void applyStoredLanguage();
    // Switches the language as the display settings do: applies the locale, stores 0 or 1 under
    // "language", then fires EventLanguage on the global bus.
    void switchLanguage(bool english);

signals:
    void localeChanged(const QString &locale);

private:
    Messages();
    QTranslator *translatorFor(const QString &localeKey);
    // Qt's own table ("qtbase") for `localeName`, or null when none is found.
    QTranslator *qtTranslatorFor(const QString &localeName);
    void uninstallAll();

    QString m_locale;
    QList<QPair<QString, QTranslator *>> m_translators;
    QList<QPair<QString, QTranslator *>> m_qtTranslators; // null: looked for, not found
    QList<QTranslator *> m_installed;
};
