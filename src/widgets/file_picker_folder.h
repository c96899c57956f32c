#pragma once
// Where the terminal's open-file dialogs start: the user's own folders, never the process's
// working directory (which is wherever the terminal happened to be started from).

#include <QStandardPaths>
#include <QString>

namespace FilePickerFolder {

// The first existing folder of `location` (pictures, documents …), else the home folder.
QString start(QStandardPaths::StandardLocation location);

} // namespace FilePickerFolder
