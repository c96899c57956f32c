/*
 * Shows one image at a time, picked by the descriptor for the hover state, and runs a callback on
 * a completed left click. setInfo, enterEvent and leaveEvent all go through showImage, which keeps
 * the path reported by icon() and the painted pixmap in step.
 */
#include "widgets/qx_icon_button.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include "widgets/image_loader.h"

QxIconButton::QxIconButton(const BtnInfo &info, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setInfo(info);
}

void QxIconButton::setInfo(const BtnInfo &info)
{
    m_info = info;
    // Tool tips guess rich text like labels; a server's title is shown as it is written.
    setToolTip(Qt::mightBeRichText(m_info.title) ? Qt::convertFromPlainText(m_info.title)
                                                 : m_info.title);
    // The image without hover is shown even if the mouse is already over the button; the hover
    // image comes with the next enterEvent.
    showImage(m_info.imageFor(false));
    updateGeometry();
}

void QxIconButton::showImage(const QString &path)
{
    m_icon = path;
    // Reads the width from m_info, so setInfo has to store the new descriptor before it calls
    // this.
    m_pixmap = ImageLoader::pixmap(path, m_info.imageWidth.value_or(0));
    update();
}

QSize QxIconButton::sizeHint() const
{
    // An image that did not load counts as 16 × 16, so the button keeps a place in its layout. The
    // descriptor's size can only enlarge this: 16 × 16 with 24 × 12 gives 24 × 16.
    QSize size = m_pixmap.isNull() ? QSize(16, 16) : m_pixmap.deviceIndependentSize().toSize();
    if (m_info.size)
        size = size.expandedTo(*m_info.size);
    return size;
}

void QxIconButton::enterEvent(QEnterEvent *event)
{
    showImage(m_info.imageFor(true));
    QWidget::enterEvent(event);
}

void QxIconButton::leaveEvent(QEvent *event)
{
    showImage(m_info.imageFor(false));
    QWidget::leaveEvent(event);
}

void QxIconButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void QxIconButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the button cancels the tap.
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap && m_onTap)
        m_onTap();
}

void QxIconButton::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size = m_pixmap.deviceIndependentSize();
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                        size);
    p.drawPixmap(target, m_pixmap, QRectF(m_pixmap.rect()));
}
