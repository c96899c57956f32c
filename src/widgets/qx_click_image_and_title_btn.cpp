/*
 * Draws an image and a title as one centred row and runs a callback on a completed left click.
 * contentSize measures the row for both sizeHint and paintEvent, so the space asked for and the
 * space painted follow the same rules. Setters that can change this measure call updateGeometry as
 * well as update; the colour setter needs just a repaint.
 */
#include "widgets/qx_click_image_and_title_btn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "widgets/image_loader.h"

namespace {
constexpr int kPadding = 10; // left and right
}

QxClickImageAndTitleBtn::QxClickImageAndTitleBtn(const QString &image, const QSize &minSize,
                                                 const QString &title, const QColor &titleColor,
                                                 std::function<void()> onTap, Options options,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_minSize(minSize)
    , m_title(title)
    , m_titleColor(titleColor)
    , m_options(std::move(options))
{
    // setImage reads m_options.imageWidth, so the options have to be initialised before this call.
    setImage(image);
    setOnTap(std::move(onTap));
}

void QxClickImageAndTitleBtn::setImage(const QString &image)
{
    m_image = image;
    m_pixmap = ImageLoader::pixmap(image, m_options.imageWidth.value_or(0));
    updateGeometry();
    update();
}

void QxClickImageAndTitleBtn::setTitle(const QString &title)
{
    m_title = title;
    updateGeometry();
    update();
}

void QxClickImageAndTitleBtn::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

void QxClickImageAndTitleBtn::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    // The hand cursor shows only while there is a callback to run; an empty one brings back the
    // arrow.
    setCursor(m_onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QFont QxClickImageAndTitleBtn::titleFont() const
{
    QFont f = font();
    f.setPixelSize(m_options.textSize);
    return f;
}

QSizeF QxClickImageAndTitleBtn::contentSize() const
{
    const QFontMetricsF metrics(titleFont());
    const QSizeF image = m_pixmap.isNull() ? QSizeF() : m_pixmap.deviceIndependentSize();
    // The gap counts only between two things that are there: an image alone or a title alone gets
    // none. paintEvent has to apply the same rule, or the row would sit off centre.
    const double gap = m_pixmap.isNull() || m_title.isEmpty() ? 0 : m_options.gap;
    return QSizeF(image.width() + gap + metrics.horizontalAdvance(m_title),
                  std::max(image.height(), metrics.height()));
}

QSize QxClickImageAndTitleBtn::sizeHint() const
{
    const QSizeF content = contentSize();
    // Rounding up keeps a fractional text width from being cut: a content width of 67.3 gives 68 +
    // 20 = 88. m_minSize then acts as a lower bound in each direction.
    return QSize(int(std::ceil(content.width())) + 2 * kPadding, int(std::ceil(content.height())))
        .expandedTo(m_minSize);
}

void QxClickImageAndTitleBtn::mousePressEvent(QMouseEvent *event)
{
    // Another button pressed while the left one is held clears the flag, which cancels the tap.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void QxClickImageAndTitleBtn::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs both a left press here and a release inside the box, so dragging out before
    // letting go cancels it. The flag is cleared before the callback runs.
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap && m_onTap)
        m_onTap();
}

void QxClickImageAndTitleBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF content = contentSize();
    // In a widget narrower than the content x is negative, and the row overhangs equally on both
    // sides.
    double x = (width() - content.width()) / 2;
    if (!m_pixmap.isNull()) {
        const QSizeF image = m_pixmap.deviceIndependentSize();
        p.drawPixmap(QRectF(QPointF(x, (height() - image.height()) / 2), image), m_pixmap,
                     QRectF(m_pixmap.rect()));
        x += image.width() + (m_title.isEmpty() ? 0 : m_options.gap);
    }
    if (!m_title.isEmpty()) {
        p.setFont(titleFont());
        p.setPen(m_titleColor);
        p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    }
}
