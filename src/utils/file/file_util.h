#pragma once
// The instrument cache ("cache" in the application-data folder) and the update hand-over file
// ("updateUrl" in the documents folder, read by the external updater).

#include <QByteArray>
#include <QString>
#include <optional>

class FileUtil
{
public:
    static inline const QString kCacheName = QStringLiteral("cache");
    static inline const QString kUpdateUrlName = QStringLiteral("updateUrl");

    // Replaces the whole cache with `text` (atomically: a reader never sees half a file).
    // True when the cache holds the new text.
    static bool writeToFile(const QString &text);
    // The whole cache text; nothing when the file is missing or cannot be read.
    static std::optional<QString> getResultFromCache();
    // The cache file at `path` as bytes (UTF-8), without converting the text twice. The path is
    // a parameter so that a worker thread reads the file the caller chose.
    static std::optional<QByteArray> getResultBytesFromCache(const QString &path);
    // Replaces the hand-over file with `url`, exactly as given (no line feed).
    static bool writeUpdateUrlToFile(const QString &url);

    static QString cachePath();
    static QString updateUrlPath();

    // Replaces the file at `path` atomically. Safe on any thread.
    static bool replaceFile(const QString &path, const QString &text);
    static bool replaceFile(const QString &path, const QByteArray &bytes);
};
