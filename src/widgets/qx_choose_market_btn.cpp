/*
 * Paints a tab from the arguments last passed to setArgs and turns a left-button release into a
 * call of their onTap. setArgs replaces the whole set and asks for a repaint, so a tab becomes
 * selected or open when its owner passes new arguments, not through a click. arrowRect serves both
 * the painting and the hit test, which keeps the picture and its tap area together. addTabStrip
 * creates its tabs with empty arguments, so the caller fills them through setArgs afterwards.
 */
#include "widgets/qx_choose_market_btn.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "widgets/image_loader.h"

QxChooseMarketBtn::QxChooseMarketBtn(Args args, QWidget *parent) : QWidget(parent)
{
    // The extra pixel column, x = 150, holds the divider. It lies outside the box that is filled
    // and that takes taps.
    setFixedSize(kWidth + 1, kHeight);
    setCursor(Qt::PointingHandCursor);
    setArgs(std::move(args));
}

void QxChooseMarketBtn::setArgs(Args args)
{
    m_args = std::move(args);
    // Overwrites the size passed in, so that args() reports the size really drawn.
    m_args.size = QSize(kWidth, kHeight);
    setAccessibleName(m_args.title);
    update();
}

QString QxChooseMarketBtn::arrowImage(bool open)
{
    return open ? QStringLiteral("assets/images/quotationlist_icon_retract@2x.png")
                : QStringLiteral("assets/images/quotationlist_icon_dropdown@2x.png");
}

QRect QxChooseMarketBtn::arrowRect() const
{
    if (!m_args.hasDropDown)
        return {};
    // With the present constants this is a 16 × 16 square at (124, 8): 150 - 10 - 16 across and
    // (32 - 16) / 2 down.
    return QRect(kWidth - 10 - kArrowWidth, (kHeight - kArrowWidth) / 2, kArrowWidth, kArrowWidth);
}

void QxChooseMarketBtn::paintEvent(QPaintEvent *)
{
    const QxColorConfig colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 0, kWidth, kHeight), m_args.isSelected ? colors.color10 : colors.color01);
    p.fillRect(QRect(kWidth, 0, 1, kHeight), colors.color10);
    int x = 20;
    const QPixmap icon = m_args.image.isEmpty() ? QPixmap() : ImageLoader::pixmap(m_args.image, 15);
    if (!icon.isNull()) {
        const QSizeF size = icon.deviceIndependentSize();
        p.drawPixmap(QPointF(x, (kHeight - size.height()) / 2), icon);
        x += int(size.width());
    } else {
        // A missing icon still takes 15 pixels, so the title starts at 20 + 15 + 6 = 41, in line
        // with tabs whose icon is 15 wide.
        x += 15;
    }
    x += 6;
    // The title ends at 124 before an arrow, or at 140 without one.
    const int right = m_args.hasDropDown ? arrowRect().left() : kWidth - 10;
    QFont font = p.font();
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(m_args.isSelected ? m_args.selectedTextColor : m_args.textColor);
    const QRect titleBox(x, 0, std::max(0, right - x), kHeight);
    p.drawText(titleBox, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(m_args.title, Qt::ElideRight, titleBox.width()));
    if (!m_args.hasDropDown)
        return;
    const QRect arrow = arrowRect();
    const QPixmap picture = ImageLoader::pixmap(arrowImage(m_args.isOpen), kArrowWidth);
    if (!picture.isNull()) {
        p.drawPixmap(arrow.topLeft(), picture);
        return;
    }
    // Without the picture: a chevron, pointing up while the list is open.
    QPainterPath chevron;
    const QPointF c = QRectF(arrow).center();
    // y grows downwards, so a positive d puts the middle point below the two ends and the chevron
    // points down; a negative d turns it over.
    const double d = m_args.isOpen ? -2.5 : 2.5;
    chevron.moveTo(c.x() - 5, c.y() - d);
    chevron.lineTo(c.x(), c.y() + d);
    chevron.lineTo(c.x() + 5, c.y() - d);
    p.setPen(QPen(m_args.isSelected ? m_args.selectedTextColor : m_args.textColor, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
}

void QxChooseMarketBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_args.onTap)
        return;
    const QPoint pos = event->position().toPoint();
    if (!QRect(0, 0, kWidth, kHeight).contains(pos))
        return;
    // The arrow's 124..139 widens to 119..144 across. Growing by kHeight up and down makes the
    // whole height of the tab count, so only x decides here.
    if (m_args.hasDropDown
        && !arrowRect().adjusted(-kArrowSlop, -kHeight, kArrowSlop, kHeight).contains(pos))
        return;
    m_args.onTap();
}

QxChooseMarketBtn::TabStrip QxChooseMarketBtn::addTabStrip(QWidget *owner, QVBoxLayout *column,
                                                           int count, const QString &name)
{
    // The strip holds plain pointers for the caller to fill and colour; the widgets belong to
    // their Qt parents.
    TabStrip strip;
    auto *bar = new QWidget(owner);
    bar->setObjectName(name + QStringLiteral("TabBar"));
    bar->setFixedHeight(kHeight);
    auto *tabs = new QHBoxLayout(bar);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(0);
    for (int i = 0; i < count; ++i) {
        auto *button = new QxChooseMarketBtn({}, bar);
        button->setObjectName(name + QStringLiteral("Tab%1").arg(i));
        tabs->addWidget(button);
        strip.tabs << button;
    }
    tabs->addStretch(1);
    column->addWidget(bar);
    for (int i = 0; i < 2; ++i) {
        auto *line = new QWidget(owner);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        column->addWidget(line);
        strip.lines << line;
    }
    return strip;
}
