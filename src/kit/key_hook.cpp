/*
 * Registers the handler with the window's HeldKeys tracker, passing the hook itself as context, so
 * deleting the hook ends the calls.
 */
#include "kit/key_hook.h"

#include "kit/held_keys.h"

namespace kit {

KeyHook::KeyHook(QWidget *window, Handler handler, QObject *parent)
    : QObject(parent ? parent : window)
{
    if (HeldKeys *keys = HeldKeys::of(window))
        keys->addHandler(this, std::move(handler));
}

} // namespace kit
