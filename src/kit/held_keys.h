#pragma once
// Tells a held key from a new press, for every key a top-level window receives.
//
// An X server repeats a held key as a release and a press that carry one timestamp. Qt marks
// the pair as a repeat only when the press is already queued behind the release; under load
// it is not, and the repeat arrives as a fresh press with isAutoRepeat() false. Sitting on the
// window's native window, this filter sees each key event once, before any widget: a press
// that follows its key's release at the same timestamp is delivered again as a repeat (and
// the fresh-looking one dropped), so every check of isAutoRepeat() below it holds, Qt's own
// widgets included. A human cannot let a key go and press it again within one millisecond.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;
class QWindow;

namespace kit {

class HeldKeys : public QObject
{
    Q_OBJECT
public:
    // The tracker of `window`'s native window (created, and the native window with it, on
    // first use).
    static HeldKeys *of(QWidget *window);

    // Called with every key event the window receives, repeats marked, before the focus
    // widget gets it; for as long as `context` lives.
    using Handler = std::function<void(const QKeyEvent &)>;
    void addHandler(QObject *context, Handler handler);

    // Whether `key` is down: pressed and not let go (its repeats keep it down).
    bool isDown(int key) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit HeldKeys(QWindow *handle);
    void notify(const QKeyEvent &event);

    struct KeyState
    {
        bool down = false;
        // The timestamp of the key's last release, while no press followed it.
        bool released = false;
        quint64 releasedAt = 0;
    };
    QHash<int, KeyState> m_keys;
    struct Subscriber
    {
        QPointer<QObject> context;
        Handler handler;
    };
    QList<Subscriber> m_handlers;
};

} // namespace kit
