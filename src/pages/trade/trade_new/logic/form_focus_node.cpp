/*
 * Tests and moves keyboard focus for one attached widget, walking up the object parents so that a
 * focused inner editor counts as inside.
 */
#include "pages/trade/trade_new/logic/form_focus_node.h"

#include <QApplication>
#include <QWidget>

bool FormFocusNode::contains(const QObject *object) const
{
    if (!m_target)
        return false;
    for (const QObject *o = object; o; o = o->parent()) {
        if (o == m_target)
            return true;
    }
    return false;
}

bool FormFocusNode::hasFocus() const
{
    return contains(QApplication::focusWidget());
}

void FormFocusNode::requestFocus() const
{
    if (auto *widget = qobject_cast<QWidget *>(m_target.data()))
        widget->setFocus(Qt::OtherFocusReason);
}

void FormFocusNode::unfocus() const
{
    // Focus held elsewhere in the application is left alone.
    if (!hasFocus())
        return;
    if (auto *focused = QApplication::focusWidget())
        focused->clearFocus();
}
