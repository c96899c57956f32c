/*
 * Scrolls registered surfaces by the pointer through one filter on the application, which runs a
 * small state machine over one gesture at a time. A left press on a surface is copied and
 * withheld; later moves either pass the threshold and drive the surface's scrollTo, or the copy is
 * sent to the pressed widget ahead of the release. The filter knows a surface only by its
 * callbacks, so enabling a scroll area means building callbacks over its scroll bars and
 * registering its viewport.
 */
#include "kit/drag_scroll.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>
#include <memory>

namespace kit {

namespace {

class DragScrollFilter : public QObject
{
public:
    using QObject::QObject;

    static DragScrollFilter *instance()
    {
        // The application owns the filter. The QPointer clears itself when the application deletes
        // it, so a later application gets a new filter instead of a dangling pointer.
        static QPointer<DragScrollFilter> filter;
        if (!filter) {
            filter = new DragScrollFilter(qApp);
            qApp->installEventFilter(filter);
        }
        return filter;
    }

    void add(QWidget *surface, DragScrollTarget target)
    {
        // The table is keyed by raw pointers, so an entry has to go when its widget does. Adding a
        // surface again replaces its target without a second connection.
        if (!m_targets.contains(surface))
            connect(surface, &QObject::destroyed, this,
                    [this, surface] { m_targets.remove(surface); });
        m_targets.insert(surface, std::move(target));
    }
    bool has(const QWidget *surface) const
    {
        return m_targets.contains(const_cast<QWidget *>(surface));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            break;
        default:
            return false;
        }
        // Only what the pointer did: events sent by code, the held press handed over and the
        // copies Qt makes while an ignored event climbs to the parents pass untouched.
        if (m_replaying || !event->spontaneous() || !watched->isWidgetType())
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        // True when no other button was already down: a left press while the right is held reports
        // both in buttons() and starts no gesture.
        const bool firstPress
            = event->type() == QEvent::MouseButtonPress && mouse->buttons() == mouse->button();
        if (firstPress && m_state != State::Idle)
            reset(); // the last gesture's release went missing (a grab taken elsewhere)
        switch (m_state) {
        case State::Idle:
            return firstPress && mouse->button() == Qt::LeftButton
                && hold(static_cast<QWidget *>(watched), mouse);
        case State::Held:
            return whileHeld(mouse);
        case State::Dragging:
            return whileDragging(mouse);
        // The widget has had its press, so the rest passes through until no button is down; only
        // then can a new gesture be held.
        case State::HandedOver:
            if (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton)
                reset();
            return false;
        }
        return false;
    }

private:
    enum class State { Idle, Held, Dragging, HandedOver };

    // The drag surface a press on `widget` starts on, or null when the press is the widget's
    // own (a text field, a slider, a scroll area of its own).
    QWidget *surfaceOf(QWidget *widget) const
    {
        // Walks from the pressed widget up to its window. Registration is checked before the
        // widget's kind, so a registered viewport is found before its scroll area ends the walk,
        // while a slider inside a surface keeps its own press.
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (m_targets.contains(w))
                return w;
            if (qobject_cast<QAbstractSlider *>(w) || qobject_cast<QLineEdit *>(w)
                || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
                || qobject_cast<QAbstractScrollArea *>(w) || w->isWindow())
                return nullptr;
        }
        return nullptr;
    }

    bool hold(QWidget *widget, QMouseEvent *press)
    {
        QWidget *surface = surfaceOf(widget);
        if (!surface)
            return false;
        const DragScrollTarget &target = m_targets[surface];
        if (target.startsAt && !target.startsAt(surface->mapFromGlobal(press->globalPosition())))
            return false;
        m_state = State::Held;
        m_surface = surface;
        m_pressed = widget;
        // The event belongs to its sender and ends with this delivery, so a copy is kept for
        // handOver().
        m_press.reset(static_cast<QMouseEvent *>(press->clone()));
        m_pressAt = press->globalPosition();
        m_startOffset = target.offset();
        press->accept();
        return true;
    }

    bool whileHeld(QMouseEvent *mouse)
    {
        switch (mouse->type()) {
        case QEvent::MouseMove: {
            if (!(mouse->buttons() & Qt::LeftButton))
                return false;
            const QPointF moved = mouse->globalPosition() - m_pressAt;
            // The distance is straight-line and must exceed the threshold: a move of (3, 4) is
            // exactly 5 and stays a click, (4, 4) is about 5.66 and starts the drag.
            if (std::hypot(moved.x(), moved.y()) > DragScroll::kThreshold) {
                m_state = State::Dragging;
                m_press.reset(); // the pressed widget never learns of it
                follow(mouse);
            }
            mouse->accept();
            return true;
        }
        case QEvent::MouseButtonRelease:
            // A click: the press first, then this release on its way.
            handOver();
            if (mouse->buttons() == Qt::NoButton)
                reset();
            // Letting the release through delivers it to the widget after the press that
            // handOver() has just sent.
            return false;
        default:
            // Another button, or the second press of a double click.
            handOver();
            m_state = State::HandedOver;
            return false;
        }
    }

    bool whileDragging(QMouseEvent *mouse)
    {
        if (mouse->type() == QEvent::MouseMove)
            follow(mouse);
        // The drag lasts until every button is up: letting go of the left one while another is
        // down does not end it.
        if (mouse->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton) {
            const auto target = m_surface ? m_targets.value(m_surface) : DragScrollTarget {};
            const bool moved = m_surface && target.offset() != m_startOffset;
            const QPointF from = m_startOffset;
            // State is cleared before the callback, with the target and start kept in locals, so a
            // callback that runs its own event loop finds the filter idle.
            reset();
            if (moved && target.finished)
                target.finished(from);
        }
        mouse->accept();
        return true;
    }

    void follow(QMouseEvent *mouse)
    {
        if (!m_surface)
            return;
        const auto it = m_targets.constFind(m_surface);
        if (it == m_targets.constEnd())
            return;
        // The content follows the pointer, so the offset moves the opposite way: from offset 200,
        // a pointer dragged up from 300 to 260 gives 200 - (-40) = 240. Measuring from the press,
        // not from the last move, keeps rounding from adding up.
        it->scrollTo(m_startOffset - (mouse->globalPosition() - m_pressAt));
    }

    void handOver()
    {
        // Taking the press out first means it is sent at most once. If the pressed widget was
        // deleted meanwhile, the press is dropped.
        std::unique_ptr<QMouseEvent> press = std::move(m_press);
        if (!press || !m_pressed)
            return;
        // sendEvent passes through the application's filters again, this one included; the flag
        // keeps the press from being handled as part of the gesture.
        m_replaying = true;
        QCoreApplication::sendEvent(m_pressed, press.get());
        m_replaying = false;
    }

    void reset()
    {
        m_state = State::Idle;
        m_surface = nullptr;
        m_pressed = nullptr;
        m_press.reset();
    }

    QHash<QWidget *, DragScrollTarget> m_targets;
    State m_state = State::Idle;
    QPointer<QWidget> m_surface;
    QPointer<QWidget> m_pressed;
    std::unique_ptr<QMouseEvent> m_press;
    QPointF m_pressAt;
    QPointF m_startOffset;
    bool m_replaying = false;
};

// Pixels one step of a scroll bar stands for: 1, or a row's (column's) size where an item
// view scrolls by items.
double stepOf(QAbstractScrollArea *area, Qt::Orientation orientation)
{
    auto *view = qobject_cast<QAbstractItemView *>(area);
    if (!view || !view->model())
        return 1;
    const QAbstractItemView::ScrollMode mode
        = orientation == Qt::Vertical ? view->verticalScrollMode() : view->horizontalScrollMode();
    if (mode == QAbstractItemView::ScrollPerPixel)
        return 1;
    // The first row or column stands for the size of all. An empty model yields an empty
    // rectangle, and the lower bound of 1 keeps scrollTo from dividing by zero.
    const QRect first = view->visualRect(view->model()->index(0, 0, view->rootIndex()));
    return std::max(1, orientation == Qt::Vertical ? first.height() : first.width());
}

} // namespace

void DragScroll::enable(QAbstractScrollArea *area)
{
    // The callbacks are kept in the filter's table, not by the area, so they check that the area
    // still exists.
    QPointer<QAbstractScrollArea> guarded = area;
    DragScrollTarget target;
    target.offset = [guarded] {
        if (!guarded)
            return QPointF();
        return QPointF(guarded->horizontalScrollBar()->value() * stepOf(guarded, Qt::Horizontal),
                       guarded->verticalScrollBar()->value() * stepOf(guarded, Qt::Vertical));
    };
    // Pixels are turned back into bar steps and rounded: with rows of 40, a position of 130 is
    // 3.25 and shows row 3, while 150 is 3.75 and shows row 4.
    target.scrollTo = [guarded](QPointF to) {
        if (!guarded)
            return;
        // The bars keep the values within their ranges.
        if (guarded->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            guarded->horizontalScrollBar()->setValue(
                int(std::lround(to.x() / stepOf(guarded, Qt::Horizontal))));
        if (guarded->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            guarded->verticalScrollBar()->setValue(
                int(std::lround(to.y() / stepOf(guarded, Qt::Vertical))));
    };
    enable(area->viewport(), std::move(target));
}

void DragScroll::enable(QWidget *surface, DragScrollTarget target)
{
    DragScrollFilter::instance()->add(surface, std::move(target));
}

bool DragScroll::isEnabled(const QWidget *surface)
{
    return DragScrollFilter::instance()->has(surface);
}

} // namespace kit
