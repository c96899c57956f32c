/*
 * Paints the three filter rows by hand and finds the clicked row from the same fixed row height,
 * without child widgets. A row's number is the filter index throughout: it picks the label, marks
 * the current row and is what the callback receives. Choosing a row only reports it; m_index stays
 * as constructed and closing is left to the owner.
 */
#include "pages/message/message_choose_pop_page.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "common/color/qx_color_config.h"
#include "pages/message/message_logic.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"

MessageChoosePopPage::MessageChoosePopPage(int index, std::function<void(int)> onChoose,
                                           QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_onChoose(std::move(onChoose))
{
    setObjectName(QStringLiteral("MessageChoosePopPage"));
    setCursor(Qt::PointingHandCursor);
    resize(kWidth, kHeight);
}

void MessageChoosePopPage::paintEvent(QPaintEvent *)
{
    const QxColorConfig colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), colors.color07);
    QFont font = p.font();
    font.setPixelSize(14);
    p.setFont(font);
    const QPixmap tick
        = ImageLoader::pixmap(QStringLiteral("assets/images/list_icon_choice.png"), 14);
    for (int i = 0; i < 3; ++i) {
        const QRect box = itemRect(i);
        const bool current = i == m_index;
        if (current)
            p.fillRect(box, colors.color17);
        p.setPen(current ? QColor(0xFFF4B019) : colors.color02);
        // The 28 kept free on the right hold the tick: 14 for the picture, 10 for the margin and 4
        // between text and tick.
        p.drawText(box.adjusted(10, 0, -28, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   tr_(MessageLogic::filterLabel(i)));
        if (current && !tick.isNull())
            p.drawPixmap(box.right() - 10 - 14, box.top() + (kItemHeight - 14) / 2, tick);
    }
}

// Taking the press makes this widget the one that gets the release, and keeps the click from the
// parent.
void MessageChoosePopPage::mousePressEvent(QMouseEvent *event) { event->accept(); }

void MessageChoosePopPage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // Whole division gives the row: y = 65 gives 65 / 30 = 2, the last one.
    const int row = int(event->position().y()) / kItemHeight;
    if (row >= 0 && row < 3 && m_onChoose)
        m_onChoose(row);
}
