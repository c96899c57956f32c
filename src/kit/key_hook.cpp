#include "kit/key_hook.h"

#include <QWindow>

namespace kit {

KeyHook::KeyHook(QWidget *window, Handler handler, QObject *parent)
    : QObject(parent ? parent : window), m_handler(std::move(handler))
{
    window->winId(); // makes sure the native window exists
    if (QWindow *handle = window->windowHandle())
        handle->installEventFilter(this);
}

bool KeyHook::eventFilter(QObject *, QEvent *event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && m_handler)
        m_handler(*static_cast<QKeyEvent *>(event));
    return false;
}

} // namespace kit
