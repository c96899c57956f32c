#pragma once
// Sees every key event of a top-level window once, before the focused widget, and never
// consumes it.

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler m_handler;
};

} // namespace kit
