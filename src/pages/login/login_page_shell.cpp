/*
 * Lays out the frame shared by the plain login steps and works out how wide their columns are. A
 * page calls build() once, then adds its own rows to the returned column, parenting them to the
 * widget handed back through host. Both the margins and the base width depend on isChinese(),
 * which asks the current locale afresh at each call.
 */
#include "pages/login/login_page_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "pages/login/qx_login_text_field.h"
#include "utils/translation/messages.h"

namespace LoginPageShell {

QVBoxLayout *build(QWidget *page, const QString &title, int spacing, QWidget **host)
{
    // Without this a plain child widget would not paint the Window colour set below.
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, Qt::white);
    page->setPalette(pal);

    auto *centre = new QHBoxLayout(page);
    centre->addStretch(1);
    auto *columnHost = new QWidget(page);
    centre->addWidget(columnHost, 0, Qt::AlignVCenter);
    centre->addStretch(1);
    auto *column = new QVBoxLayout(columnHost);
    // The English texts are taller (wrapped titles and notes): less air keeps them in the window.
    column->setContentsMargins(0, isChinese() ? 24 : 16, 0, isChinese() ? 24 : 12);
    column->setSpacing(spacing);

    auto *titleLabel = new QLabel(title, columnHost);
    titleLabel->setObjectName(QStringLiteral("loginTitle"));
    titleLabel->setStyleSheet(
        QStringLiteral("color: #222222; font-size: 20px; font-weight: bold;"));
    column->addWidget(titleLabel);
    *host = columnHost;
    return column;
}

bool isChinese() { return Messages::instance()->currentLocale() == QLatin1String("zh_CN"); }

int columnWidth(const QList<QPair<QString, int>> &hints)
{
    // This is the floor: hints needing 200 and 235 give 235 in Chinese but 240 elsewhere.
    int width = isChinese() ? 220 : 240;
    for (const auto &[hint, room] : hints)
        width = qMax(width, QxLoginTextField::widthForHint(hint, room));
    return qMin(width, QxLoginTextField::kMaxWidth);
}

} // namespace LoginPageShell
