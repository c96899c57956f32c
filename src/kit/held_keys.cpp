#include "kit/held_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace kit {

HeldKeys *HeldKeys::of(QWidget *window)
{
    if (!window)
        return nullptr;
    window = window->window();
    window->winId(); // makes sure the native window exists
    QWindow *handle = window->windowHandle();
    if (!handle)
        return nullptr;
    if (auto *found = handle->findChild<HeldKeys *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new HeldKeys(handle);
}

HeldKeys::HeldKeys(QWindow *handle)
    : QObject(handle)
{
    handle->installEventFilter(this);
}

void HeldKeys::addHandler(QObject *context, Handler handler)
{
    m_handlers.append({ context, std::move(handler) });
}

bool HeldKeys::isDown(int key) const { return m_keys.value(key).down; }

void HeldKeys::notify(const QKeyEvent &event)
{
    // A handler may add another; a subscriber whose context is gone is dropped.
    m_handlers.removeIf([](const Subscriber &s) { return s.context.isNull(); });
    const QList<Subscriber> handlers = m_handlers;
    for (const Subscriber &s : handlers) {
        if (s.context && s.handler)
            s.handler(event);
    }
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    KeyState &state = m_keys[key->key()];
    if (event->type() == QEvent::KeyRelease) {
        if (!key->isAutoRepeat()) {
            state.down = false;
            state.released = true;
            state.releasedAt = key->timestamp();
        }
        notify(*key);
        return false;
    }
    const bool repeatPair = !key->isAutoRepeat() && state.released
        && state.releasedAt == key->timestamp();
    state.down = true;
    state.released = false;
    if (!repeatPair) {
        notify(*key);
        return false;
    }
    // The same press once more, marked as the repeat it is. It passes this filter again
    // (marked, so as it stands) on its way to the window.
    QKeyEvent repeat(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                     key->nativeVirtualKey(), key->nativeModifiers(), key->text(), true,
                     key->count(), key->device());
    repeat.setTimestamp(key->timestamp());
    QCoreApplication::sendEvent(watched, &repeat);
    key->setAccepted(repeat.isAccepted());
    return true;
}

} // namespace kit
