/*
 * Draws an image at the top of the box with a wrapped title below it, and runs a callback on a
 * completed left click. sizeHint and paintEvent use the same font, wrap width and gap, so the
 * height asked for fits the lines that get painted. The image is loaded once in the constructor,
 * while the title can change later and may then alter the height.
 */
#include "widgets/qx_click_image_top_title_btn.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "widgets/image_loader.h"

QxClickImageTopTitleBtn::QxClickImageTopTitleBtn(const QString &image, const QString &title,
                                                 std::function<void()> onTap, Options options,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_title(title)
    , m_onTap(std::move(onTap))
    , m_options(std::move(options))
{
    m_pixmap = ImageLoader::pixmap(image, m_options.imageWidth);
    setCursor(Qt::PointingHandCursor);
}

void QxClickImageTopTitleBtn::setTitle(const QString &title)
{
    m_title = title;
    updateGeometry();
    update();
}

QFont QxClickImageTopTitleBtn::titleFont() const
{
    QFont f = font();
    f.setPixelSize(m_options.textSize);
    return f;
}

QSize QxClickImageTopTitleBtn::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    // The height of 1000 merely leaves room for wrapping; the result is the rectangle the wrapped
    // lines really take.
    const QRectF text = metrics.boundingRect(QRectF(0, 0, m_options.width, 1000),
                                             Qt::AlignHCenter | Qt::TextWordWrap, m_title);
    const double image = m_pixmap.isNull() ? 0 : m_pixmap.deviceIndependentSize().height();
    // An image 24 high, the gap of 5 and two lines of 15 give 59. The gap counts without an image
    // too, as it does in paintEvent.
    return QSize(m_options.width, int(std::ceil(image + m_options.gap + text.height())));
}

void QxClickImageTopTitleBtn::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void QxClickImageTopTitleBtn::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap && m_onTap)
        m_onTap();
}

QRectF QxClickImageTopTitleBtn::imageRect() const
{
    // Without an image the rectangle is empty but still placed at the top centre, so its bottom is
    // 0 and the title starts right after the gap.
    if (m_pixmap.isNull())
        return QRectF((width() - 0.0) / 2, 0, 0, 0);
    const QSizeF image = m_pixmap.deviceIndependentSize();
    return QRectF(QPointF((width() - image.width()) / 2, 0), image);
}

void QxClickImageTopTitleBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF image = imageRect();
    if (!m_pixmap.isNull())
        p.drawPixmap(image, m_pixmap, QRectF(m_pixmap.rect()));
    const double y = image.bottom() + m_options.gap;
    p.setFont(titleFont());
    p.setPen(m_options.titleColor);
    // In a widget wider than m_options.width the title box stays centred and keeps its wrap width:
    // 93 against 73 puts it at x = 10.
    p.drawText(QRectF((width() - m_options.width) / 2.0, y, m_options.width, height() - y),
               Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_title);
}
