/*
 * Appends to or removes one log file, whose path is worked out anew on every call, so a changed
 * documents folder applies from the next write on. Both operations print the folder and path to
 * the debug output first.
 */
#include "utils/file/file_helpers.h"

#include <QDebug>
#include <QDir>
#include <QFile>

#include "utils/file/storage_paths.h"

QString FileHelpers::logPath() { return QDir(StoragePaths::documentsDir()).filePath(kFileName); }

QString FileHelpers::announcePath() const
{
    const QString path = logPath();
    qDebug().noquote() << StoragePaths::documentsDir();
    qDebug().noquote() << QStringLiteral("文件路径") + path;
    return path;
}

void FileHelpers::writeFile(const QString &text)
{
    const QString path = announcePath();
    // QFile creates the file but not its folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(text.toUtf8());
    file.write("\n", 1);
}

void FileHelpers::deleteFile()
{
    const QString path = announcePath();
    if (!QFile::exists(path))
        return;
    qDebug().noquote() << QStringLiteral("文件存在,删除文件");
    QFile::remove(path);
}
