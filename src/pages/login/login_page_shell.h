#pragma once
// The shell of the simple steps of the login window: a white page with one column centred in
// it, headed by the step's title.

#include <QList>
#include <QPair>
#include <QString>

class QVBoxLayout;
class QWidget;

namespace LoginPageShell {

// Paints `page` white and centres a column in it (24 above and below, rows `spacing` apart),
// headed by `title` in a label named "loginTitle". Returns the column; `host` receives the
// widget holding it, the parent for the rows.
QVBoxLayout *build(QWidget *page, const QString &title, int spacing, QWidget **host);

// True while the interface is in Chinese; the login columns are laid out for it.
bool isChinese();
// The column width of the login pages: 220 in Chinese and 240 in other languages, widened
// (up to QxLoginTextField::kMaxWidth) where a hint would not fit whole. Each pair is a hint
// and the room its field keeps at the right (icon or overlay).
int columnWidth(const QList<QPair<QString, int>> &hints);

} // namespace LoginPageShell
