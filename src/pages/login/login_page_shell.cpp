#include "pages/login/login_page_shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace LoginPageShell {

QVBoxLayout *build(QWidget *page, const QString &title, int spacing, QWidget **host)
{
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
    column->setContentsMargins(0, 24, 0, 24);
    column->setSpacing(spacing);

    auto *titleLabel = new QLabel(title, columnHost);
    titleLabel->setObjectName(QStringLiteral("loginTitle"));
    titleLabel->setStyleSheet(
        QStringLiteral("color: #222222; font-size: 20px; font-weight: bold;"));
    column->addWidget(titleLabel);
    *host = columnHost;
    return column;
}

} // namespace LoginPageShell
