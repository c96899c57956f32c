#include "widgets/file_picker_folder.h"

#include <QDir>
#include <QFileInfo>

namespace FilePickerFolder {

QString start(QStandardPaths::StandardLocation location)
{
    for (const QString &folder : QStandardPaths::standardLocations(location)) {
        // Without a configured folder of its own, a location may stand for the home folder
        // itself; that is the fallback below anyway.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

} // namespace FilePickerFolder
