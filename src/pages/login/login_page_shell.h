#pragma once
// The shell of the simple steps of the login window: a white page with one column centred in
// it, headed by the step's title.

#include <QString>

class QVBoxLayout;
class QWidget;

namespace LoginPageShell {

// Paints `page` white and centres a column in it (24 above and below, rows `spacing` apart),
// headed by `title` in a label named "loginTitle". Returns the column; `host` receives the
// widget holding it, the parent for the rows.
QVBoxLayout *build(QWidget *page, const QString &title, int spacing, QWidget **host);

} // namespace LoginPageShell
