#pragma once
// A handle on one focusable part of an order form. The form's state owns it; the view attaches
// the widget that shows the part, and the controller asks whether the keyboard focus is inside
// it or moves the focus there, without knowing the widget.

#include <QObject>
#include <QPointer>

class FormFocusNode
{
public:
    // The view's widget for this part (a QWidget); null detaches.
    void attach(QObject *target) { m_target = target; }
    QObject *target() const { return m_target; }
    // True when `object` is the attached widget or lies inside it.
    bool contains(const QObject *object) const;
    // True when the application's focus widget lies inside the attached widget.
    bool hasFocus() const;
    // Gives the attached widget the keyboard focus (nothing while detached or hidden).
    void requestFocus() const;
    // Takes the focus away from the attached widget when it holds it.
    void unfocus() const;

private:
    QPointer<QObject> m_target;
};
