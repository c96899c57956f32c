#include "kit/confirm_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace kit {

namespace {
int s_quietMs = 500;
} // namespace

int ConfirmGuard::quietMs() { return s_quietMs; }

void ConfirmGuard::setQuietMs(int ms) { s_quietMs = qMax(0, ms); }

void ConfirmGuard::attach(QWidget *panel)
{
    if (panel && !panel->findChild<ConfirmGuard *>(QString(), Qt::FindDirectChildrenOnly))
        new ConfirmGuard(panel);
}

ConfirmGuard::ConfirmGuard(QWidget *panel)
    : QObject(panel)
    , m_panel(panel)
{
    m_shown.start();
    // Presses reach the panel's buttons, not the panel: only the application sees them all.
    qApp->installEventFilter(this);
}

bool ConfirmGuard::inside(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    return widget && m_panel && (widget == m_panel || m_panel->isAncestorOf(widget));
}

bool ConfirmGuard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!inside(watched))
            return false;
        const int button = int(static_cast<QMouseEvent *>(event)->button());
        if (m_shown.elapsed() < s_quietMs) {
            m_buttons.remove(button);
            return true;
        }
        m_buttons.insert(button);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (!inside(watched))
            return false;
        // A release without its press on the panel ends a press that began elsewhere.
        const int button = int(static_cast<QMouseEvent *>(event)->button());
        return !m_buttons.remove(button);
    }
    case QEvent::KeyPress: {
        if (!inside(watched))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // A repeat of a key whose press came before belongs to that press (the window's
        // HeldKeys marks the repeats the platform delivered as fresh presses).
        if (key->isAutoRepeat() && m_keys.contains(key->key()))
            return false;
        if (key->isAutoRepeat() || m_shown.elapsed() < s_quietMs) {
            m_keys.remove(key->key());
            return true;
        }
        m_keys.insert(key->key());
        return false;
    }
    case QEvent::KeyRelease: {
        if (!inside(watched))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!m_keys.contains(key->key()))
            return true;
        if (!key->isAutoRepeat())
            m_keys.remove(key->key());
        return false;
    }
    default:
        return false;
    }
}

} // namespace kit
