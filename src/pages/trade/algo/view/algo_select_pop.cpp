/*
 * Shows a list of choices and reports the index of the row that is clicked. The constructor
 * creates one blank item per key, and applyTheme() later fills in the translated texts and the
 * colours, so a language or theme change needs no new items. Item i must stay paired with
 * m_items.at(i), because texts and reported indexes both rely on it.
 */
#include "kit/drag_scroll.h"
#include "pages/trade/algo/view/algo_select_pop.h"

#include <QListWidget>
#include <QVBoxLayout>

#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

AlgoSelectPop::AlgoSelectPop(const QStringList &itemList, std::function<void(int)> onItemSelected,
                             QWidget *parent)
    : QWidget(parent)
    , m_items(itemList)
    , m_onItemSelected(std::move(onItemSelected))
{
    setObjectName(QStringLiteral("AlgoSelectPop"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(this);
    kit::DragScroll::enable(m_list);
    m_list->setObjectName(QStringLiteral("items"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setMouseTracking(true);
    QFont font = m_list->font();
    font.setPixelSize(12);
    m_list->setFont(font);
    for (int i = 0; i < m_items.size(); ++i) {
        // Constructing the item with the list as parent appends it, so the rows keep the order of
        // m_items.
        auto *item = new QListWidgetItem(m_list);
        item->setSizeHint(QSize(0, kRowHeight));
        item->setTextAlignment(Qt::AlignCenter);
    }
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        if (m_onItemSelected)
            m_onItemSelected(m_list->row(item));
    });
    column->addWidget(m_list);
    // At most six rows are reserved: 2 entries give 60 pixels, 10 entries give 180 and the rest is
    // reached by scrolling.
    setMinimumHeight(qMin(int(m_items.size()), 6) * kRowHeight);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

QStringList AlgoSelectPop::shownTexts() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

// The rectangle is in the coordinates of the list's viewport and moves with scrolling. The row
// must exist, since an index out of range gives a null item.
QRect AlgoSelectPop::rowRect(int row) const { return m_list->visualItemRect(m_list->item(row)); }

void AlgoSelectPop::applyTheme()
{
    const TradeColorTool tool;
    for (int i = 0; i < m_items.size(); ++i)
        m_list->item(i)->setText(tr_(m_items.at(i)));
    m_list->setStyleSheet(
        QStringLiteral(
            "QListWidget{background:%1;color:%2;outline:none;}"
            "QListWidget::item{border:none;}"
            "QListWidget::item:hover,QListWidget::item:selected{background:%3;color:%2;}")
            .arg(tool.popBgColor().name(QColor::HexArgb),
                 tool.leftTextColor().name(QColor::HexArgb),
                 tool.topBgColor().name(QColor::HexArgb)));
}
