/*
 * Replaces small text files as a whole and reads them back, with an empty optional when a file is
 * missing or unreadable. Writers go through the byte overload of replaceFile, which reports
 * success as a bool.
 */
#include "utils/file/file_util.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "utils/file/storage_paths.h"

QString FileUtil::cachePath() { return QDir(StoragePaths::appDataDir()).filePath(kCacheName); }

QString FileUtil::updateUrlPath()
{
    return QDir(StoragePaths::documentsDir()).filePath(kUpdateUrlName);
}

bool FileUtil::replaceFile(const QString &path, const QString &text)
{
    return replaceFile(path, text.toUtf8());
}

bool FileUtil::replaceFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and renames it over the target in commit(), so a
    // failure leaves the old content in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result needs no check here: QSaveFile remembers a write error and commit() then returns
    // false.
    file.write(bytes);
    if (!file.commit())
        return false;
    if (QFile::exists(path))
        qDebug().noquote() << QStringLiteral("写入成功");
    return true;
}

bool FileUtil::writeToFile(const QString &text) { return replaceFile(cachePath(), text); }

bool FileUtil::writeUpdateUrlToFile(const QString &url)
{
    return replaceFile(updateUrlPath(), url);
}

std::optional<QString> FileUtil::getResultFromCache()
{
    const std::optional<QByteArray> bytes = getResultBytesFromCache(cachePath());
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

std::optional<QByteArray> FileUtil::getResultBytesFromCache(const QString &path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}
