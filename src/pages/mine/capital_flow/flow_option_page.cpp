/*
 * Builds the pop-up list as a scrolled column of hand-painted rows inside a one-pixel frame. The
 * constructor compares each type with the chosen source text, remembers the matching index and
 * marks that row. Rows keep the source text and translate it only for display, so the event they
 * fire does not depend on the language. The pop-up changes nothing itself on a tap; listeners on
 * the settings bus act on it.
 */
#include "kit/drag_scroll.h"
#include "pages/mine/capital_flow/flow_option_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "utils/eventbus/setting_eventbus.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"

namespace {

// Paints its own background, title and check mark. The colours and the translation are looked up
// at each paint, while the chosen mark is fixed at construction.
class OptionRow : public QWidget
{
public:
    OptionRow(const QString &title, int index, bool chosen, QWidget *parent)
        : QWidget(parent)
        , m_title(title)
        , m_index(index)
        , m_chosen(chosen)
    {
        setFixedHeight(FlowOptionPage::kRowHeight);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(tr_(title));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QxColorConfig colors;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_chosen)
            p.fillRect(rect(), colors.color17);
        p.setPen(colors.color39);
        QFont font = p.font();
        font.setPixelSize(13);
        p.setFont(font);
        // The 32 pixels on the right hold the check mark: 16 for the icon, 10 for its margin and 6
        // between it and the text. In a row 198 wide the text gets 156 and ends at 166, and the
        // icon starts at 172.
        const QRect textBox = rect().adjusted(10, 0, -32, 0);
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(tr_(m_title), Qt::ElideRight, textBox.width()));
        if (m_chosen) {
            const QPixmap check
                = ImageLoader::pixmap(QStringLiteral("assets/images/list_icon_choice.png"), 16);
            p.drawPixmap(QRect(width() - 10 - 16, (height() - 16) / 2, 16, 16), check);
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that was pressed, even when the pointer has left it.
        // The position test lets the user cancel a tap by sliding off the row.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            settingEventBus().fire(ProfitLossRecord { m_title, m_index });
    }

private:
    QString m_title;
    int m_index;
    bool m_chosen;
};

} // namespace

FlowOptionPage::FlowOptionPage(const QStringList &types, const QString &chosen, QWidget *parent)
    : QWidget(parent)
    , m_types(types)
{
    setObjectName(QStringLiteral("FlowOptionPage"));
    setFixedSize(kWidth, kHeight);
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color38); // a one-pixel border around the list
    setPalette(pal);

    auto *outer = new QVBoxLayout(this);
    // This margin leaves the frame colour visible around the scroll area.
    outer->setContentsMargins(1, 1, 1, 1);
    m_scroll = new QScrollArea(this);
    kit::DragScroll::enable(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(m_scroll);
    // The body needs a background colour of its own, as it would otherwise inherit the frame
    // colour from the pop-up's palette.
    body->setAutoFillBackground(true);
    QPalette bodyPal = body->palette();
    bodyPal.setColor(QPalette::Window, colors.color01);
    body->setPalette(bodyPal);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The index in the loop is the one the row reports when tapped. Inside the frame 133 pixels
    // remain, so four rows (120) fit and a fifth (150) makes the list scroll. If no type equals
    // the chosen text, m_chosen stays -1.
    for (int i = 0; i < types.size(); ++i) {
        const bool isChosen = types.at(i) == chosen;
        if (isChosen)
            m_chosen = i;
        auto *row = new OptionRow(types.at(i), i, isChosen, body);
        row->setObjectName(QStringLiteral("flowOption%1").arg(i));
        m_rows.append(row);
        column->addWidget(row);
    }
    column->addStretch(1);
    m_scroll->setWidget(body);
    m_scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: %1; width: 6px; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %2; border-radius: 3px;"
                       " min-height: 24px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                       "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
            .arg(colors.color01.name(QColor::HexArgb), colors.color38.name(QColor::HexArgb)));
    outer->addWidget(m_scroll);
}
