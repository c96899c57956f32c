/*
 * Paints the markets as a column of equal rows and reports the row under a left-button release.
 * Both directions rest on kItemHeight: itemRect turns an index into a row, and mouseReleaseEvent
 * divides y by the same height to get the index back. A click changes nothing in the list itself;
 * the receiver of the callback decides what follows.
 */
#include "widgets/qx_market_drop_down.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"

QxMarketDropDown::QxMarketDropDown(QList<BtnInfo> marketList,
                                   std::function<void(int, const BtnInfo &)> onItemClick,
                                   QWidget *parent)
    : QWidget(parent), m_marketList(std::move(marketList)), m_onItemClick(std::move(onItemClick))
{
    setObjectName(QStringLiteral("QxMarketDropDown"));
    setCursor(Qt::PointingHandCursor);
    // A starting size with room for every entry, such as 150 × 120 for four. The rows follow the
    // current width but keep their height.
    resize(150, kItemHeight * int(m_marketList.size()));
}

void QxMarketDropDown::paintEvent(QPaintEvent *)
{
    const QxColorConfig colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), colors.color07);
    QFont font = p.font();
    font.setPixelSize(14);
    p.setFont(font);
    const QPixmap tick = ImageLoader::pixmap(QStringLiteral("assets/images/quotationlist_icon_choice@2x.png"), 16);
    for (int i = 0; i < m_marketList.size(); ++i) {
        const BtnInfo &entry = m_marketList[i];
        const QRect box = itemRect(i);
        if (entry.isSelected)
            p.fillRect(box, colors.color17);
        // QRect::right() is the last pixel inside, 149 for a width of 150, so the tick starts at
        // 123. The title is then 109 wide beside a tick and 129 without one.
        const int tickLeft = box.right() - kMargin - 16;
        const QRect text(kMargin, box.top(), (entry.isSelected ? tickLeft - 4 : box.right() - kMargin) - kMargin,
                         kItemHeight);
        // Set again for each row, because a tick drawn as a path leaves its own pen behind.
        p.setPen(colors.color02);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(tr_(entry.title), Qt::ElideRight, text.width()));
        if (!entry.isSelected)
            continue;
        const QRect tickBox(tickLeft, box.top() + (kItemHeight - 16) / 2, 16, 16);
        if (!tick.isNull()) {
            p.drawPixmap(tickBox.topLeft(), tick);
            continue;
        }
        QPainterPath mark;
        mark.moveTo(tickBox.left() + 2, tickBox.center().y());
        mark.lineTo(tickBox.left() + 6, tickBox.bottom() - 3);
        mark.lineTo(tickBox.right() - 1, tickBox.top() + 3);
        p.setPen(QPen(QColor(0xFFF4B019), 2));
        p.drawPath(mark);
    }
}

void QxMarketDropDown::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The division cuts towards zero, so y = 75 gives row 2, but y = -5 gives row 0 as well. The
    // rect() test is what turns away a release just above the list.
    const int index = int(event->position().y()) / kItemHeight;
    if (index < 0 || index >= m_marketList.size() || !rect().contains(event->position().toPoint()))
        return;
    // The entry is passed by reference into m_marketList, so a receiver that keeps it beyond the
    // call needs a copy.
    if (m_onItemClick)
        m_onItemClick(index, m_marketList[index]);
}
