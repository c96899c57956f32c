#pragma once
// The start-up log "tavrin_log.txt" in the documents folder: one UTF-8 line per event, so a
// support person can see how far the last start got. Holds no state; create one per use.

#include <QString>

class FileHelpers
{
public:
    static inline const QString kFileName = QStringLiteral("tavrin_log.txt");

    // Appends `text` and a line feed, creating the file when needed. A failed write is dropped.
    void writeFile(const QString &text);
    // Deletes the log when it exists.
    void deleteFile();

    // Full path of the log.
    static QString logPath();

private:
    QString announcePath() const;
};
