/*
 * Shows one pop-up at a time by placing the given content on a window-sized layer, which it hands
 * to the overlay. buildUI closes the current pop-up, builds the layer and remembers it in
 * m_current; a tap beside the content runs the caller's callback and then dissmiss. The overlay
 * can also close the layer by itself, so watch listens for that and clears m_current.
 */
#include "widgets/pop_toast_manager.h"

#include <QDebug>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QWidget>

#include "kit/overlay.h"

namespace {

// Transparent, window-sized; takes every pointer event that reaches it. A tap that the
// content does not take runs `onTapOutside`.
class PopLayer : public QWidget
{
public:
    PopLayer(std::function<void()> onTapOutside)
        : m_onTapOutside(std::move(onTapOutside))
    {
        setObjectName(QStringLiteral("popToastLayer"));
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    // Keeps the layer as large as the widget that holds it.
    void followParent()
    {
        if (QWidget *parent = parentWidget()) {
            // Needs a parent, so it has to be called after the layer has been placed in one;
            // before that it does nothing.
            parent->installEventFilter(this);
            setGeometry(parent->rect());
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        // Lets the parent handle its own events as usual; the filter only observes them.
        return false;
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_pressed = true;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // Both the press and the release must reach the layer, so a press taken by the content and
        // released outside it does not count.
        const bool tap = m_pressed && rect().contains(event->position().toPoint());
        m_pressed = false;
        if (tap && m_onTapOutside)
            m_onTapOutside();
    }
    // The second press of a double click arrives here and leaves m_pressed false, so its release
    // is not a second tap.
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
    void wheelEvent(QWheelEvent *event) override { event->accept(); }

private:
    std::function<void()> m_onTapOutside;
    bool m_pressed = false;
};

} // namespace

PopToastManager::PopToastManager() = default;

PopToastManager *PopToastManager::instance()
{
    static PopToastManager *manager = new PopToastManager();
    return manager;
}

// Gives the control's top left corner in window coordinates: a control at (10, 20) in a panel at
// (100, 50) of the window gives (110, 70). Null gives (0, 0).
QPoint PopToastManager::anchorOf(const QWidget *control)
{
    if (!control)
        return {};
    const QWidget *window = control->window();
    if (kit::Overlay *overlay = kit::Overlay::instance();
        overlay && overlay->window() && overlay->window()->isAncestorOf(control))
        window = overlay->window();
    return control->mapTo(window, QPoint(0, 0));
}

void PopToastManager::watch(kit::Overlay *overlay)
{
    // Returning early for the same overlay keeps a second connection from being added with each
    // pop-up.
    if (m_watched == overlay)
        return;
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = overlay;
    // The overlay may close the pop-up itself (closeAll at logout, another pop-up shown
    // through it directly): forget the entry then.
    connect(overlay, &kit::Overlay::popupClosed, this, [this] {
        // The signal may concern another pop-up, so the entry stays while the overlay still shows
        // this layer.
        if (m_current && (!m_watched || m_watched->popup() != m_current.data()))
            m_current = nullptr;
    });
}

void PopToastManager::buildUI(QWidget *content, QWidget *context, int left, int top, int height,
                              int extraLeft, int extraTop, int width,
                              std::function<void()> dismissCallBack)
{
    Q_UNUSED(context);
    // Comes before the checks, so a call with null content still closes the pop-up on screen.
    dissmiss();
    kit::Overlay *overlay = kit::Overlay::instance();
    if (!content)
        return;
    if (!overlay || !overlay->window()) {
        qWarning() << "PopToastManager: no window to show a pop-up in";
        content->deleteLater();
        return;
    }
    watch(overlay);

    auto *layer = new PopLayer([this, callback = std::move(dismissCallBack)] {
        // Runs only for a tap outside, not when dissmiss is called directly. It precedes dissmiss,
        // so the pop-up is still current during the callback.
        if (callback)
            callback();
        dissmiss();
    });
    content->setParent(layer);
    // Mind the parameter order: height comes before the two extra offsets, width after them.
    content->setGeometry(left + extraLeft, top + extraTop, width, height);
    // A shadow on the list inside a wrapper of the list's own size would be cut at the
    // wrapper's edge: the wrapper, which lies on the full-window layer, casts it instead.
    if (!content->graphicsEffect()) {
        for (QWidget *child : content->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            auto *inner = qobject_cast<QGraphicsDropShadowEffect *>(child->graphicsEffect());
            if (!inner)
                continue;
            // The values are copied before the child's effect is replaced, because
            // setGraphicsEffect deletes the old effect and inner would dangle.
            auto *shadow = new QGraphicsDropShadowEffect(content);
            shadow->setBlurRadius(inner->blurRadius());
            shadow->setOffset(inner->offset());
            shadow->setColor(inner->color());
            child->setGraphicsEffect(nullptr);
            content->setGraphicsEffect(shadow);
            break;
        }
    }
    content->show();

    overlay->showPopupAt(layer, QPoint(0, 0));
    // Follows showPopupAt because the layer is created without a parent.
    layer->followParent();
    m_current = layer;
}

void PopToastManager::dissmiss()
{
    if (!m_current)
        return;
    qInfo().noquote() << QStringLiteral("蒙层消失");
    QPointer<QWidget> layer = m_current;
    // Cleared before closing, so the popupClosed handler or a nested dissmiss finds nothing left
    // to do.
    m_current = nullptr;
    if (m_watched && m_watched->popup() == layer.data()) {
        m_watched->closePopup();
    } else if (layer) {
        layer->hide();
        // Deletion is deferred because this can run inside the layer's own mouse release handler.
        layer->deleteLater();
    }
}
