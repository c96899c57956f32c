/*
 * Puts a drag area, stretched over the free width, beside a fixed 46 by 32 close button whose
 * click closes the top-level window holding the row.
 */
#include "pages/main/login_window_buttons.h"

#include <QHBoxLayout>

#include "pages/main/window_control_button.h"
#include "pages/main/window_drag_area.h"

LoginWindowButtons::LoginWindowButtons(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LoginWindowButtons"));
    setFixedHeight(32);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new WindowDragArea(this), 1);
    auto *close = new WindowControlButton(WindowControlButton::Kind::Close, this);
    close->setFixedSize(46, 32);
    // The login bar writes no preference: it just closes the window.
    connect(close, &QAbstractButton::clicked, this, [this] { window()->close(); });
    row->addWidget(close);
}
