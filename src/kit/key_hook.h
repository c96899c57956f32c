#pragma once
// Sees every key event of a top-level window once, before the focused widget, and never
// consumes it. A held key's repeats come marked as repeats (HeldKeys), whatever the platform
// made of them.

#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <functional>

namespace kit {

class KeyHook : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QKeyEvent &)>;

    // Hooks the native window of `window` (created if needed).
    KeyHook(QWidget *window, Handler handler, QObject *parent = nullptr);
};

} // namespace kit
