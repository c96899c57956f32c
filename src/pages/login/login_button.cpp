/*
 * Styles a push button through one style sheet whose normal, hover and disabled rules follow Qt's
 * widget states, so toggling the enabled flag changes its look.
 */
#include "pages/login/login_button.h"

LoginButton::LoginButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    setObjectName(QStringLiteral("loginButton"));
    setFixedSize(220, 30);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral(
        "QPushButton { background: #F2BE49; color: #FFFFFF; border: none; border-radius: 2px;"
        " font-size: 14px; }"
        "QPushButton:hover { background: #E8B135; }"
        "QPushButton:disabled { background: #F8E4B9; }"));
}
