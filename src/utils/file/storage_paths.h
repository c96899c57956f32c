#pragma once
// The folders the terminal keeps its own files in: the user's documents folder (start-up log,
// update hand-over) and the per-user application-data folder (instrument cache, database).
// Tests point both at temporary folders.

#include <QString>

class StoragePaths
{
public:
    // The user's documents folder, unless overridden.
    static QString documentsDir();
    // The per-user application-data folder, unless overridden.
    static QString appDataDir();

    // Overrides; an empty text restores the platform folder.
    static void setDocumentsDir(const QString &dir);
    static void setAppDataDir(const QString &dir);
};
