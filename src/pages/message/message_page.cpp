/*
 * Builds the message centre's widgets once and afterwards copies the controller's state into them.
 * Taps in the toolbar, the rows and the pop-up go to MessageLogic through callbacks, so the page
 * changes no state itself. The way back is redraw(), run when the controller asks for it or
 * WidgetRefresh calls, and three signals that open the pop-up, close it and open the detail
 * dialog. Rows are kept between redraws and refilled by position.
 */
#include "kit/drag_scroll.h"
#include "pages/message/message_page.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/message/message_button_page.h"
#include "pages/message/message_choose_pop_page.h"
#include "pages/message/message_detail_page.h"
#include "pages/message/message_list_page.h"
#include "utils/translation/translate.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/widget_refresh.h"
#include "widgets/thin_scroll_bar.h"

namespace {
// Gap between the filter box and the pop-up under it.
constexpr int kPopupGap = 4;
} // namespace

MessagePage::MessagePage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MessagePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MessageLogic *logic = m_logic.get();
    m_toolbar
        = new MessageButtonPage({ .markRead = [logic] { logic->updateMessage(1); },
                                  .remove = [logic] { logic->updateMessage(2); },
                                  .openFilter = [logic] { logic->showMessageType(); },
                                  .selectAll = [logic](bool value) { logic->isAllSelect(value); } },
                                this);
    layout->addWidget(m_toolbar);

    m_divider = new QWidget(this);
    m_divider->setObjectName(QStringLiteral("messageDivider"));
    m_divider->setFixedHeight(1);
    // A plain child widget paints no background of its own; with this flag the line shows the
    // Window colour that redraw() puts into its palette.
    m_divider->setAutoFillBackground(true);
    layout->addWidget(m_divider);

    m_scroll = new QScrollArea(this);
    kit::DragScroll::enable(m_scroll);
    m_scroll->setObjectName(QStringLiteral("messageScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    m_column = new QWidget;
    m_column->setObjectName(QStringLiteral("messageColumn"));
    auto *columnLayout = new QVBoxLayout(m_column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    // The rows have a layout of their own inside the column, so redraw() can simply append: new
    // rows still land above the empty text and the stretch.
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(0);
    columnLayout->addLayout(m_rowsLayout);
    m_empty = new QLabel(m_column);
    m_empty->setObjectName(QStringLiteral("emptyText"));
    m_empty->setTextFormat(Qt::PlainText);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(200);
    columnLayout->addWidget(m_empty);
    // Takes the spare height, so that a short list stays at the top instead of spreading over the
    // column.
    columnLayout->addStretch(1);
    m_scroll->setWidget(m_column);
    layout->addWidget(m_scroll, 1);

    connect(logic, &MessageLogic::messageTypeRequested, this, &MessagePage::openPopup);
    // The manager is shared, so it is only told to close while this page's pop-up still exists;
    // m_popup turns null by itself when the pop-up is destroyed.
    connect(logic, &MessageLogic::messageTypeClosed, this, [this] {
        if (m_popup)
            PopToastManager::instance()->dissmiss();
    });
    connect(logic, &MessageLogic::detailRequested, this, &MessagePage::openDetail);
    // Both registrations come after the last widget is built: redraw() uses the toolbar, divider,
    // column and empty text without null checks.
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { redraw(); });
}

QList<MessageListPage *> MessagePage::rows() const { return m_rows; }

MessageChoosePopPage *MessagePage::popup() const { return m_popup; }

MessageDetailPage *MessagePage::detail() const { return m_detail; }

// Matches rows to notices by position. With five rows on screen and three notices, the last two
// rows go and the first three are refilled; with three rows and five notices, rows 3 and 4 are
// created.
void MessagePage::redraw()
{
    const MessageState &state = m_logic->state();
    const QxColorConfig colors;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    setPalette(pal);
    setAutoFillBackground(true);
    m_column->setPalette(pal);
    m_column->setAutoFillBackground(true);
    m_scroll->viewport()->setPalette(pal);
    ThinScrollBar::style(m_scroll->verticalScrollBar(), colors.color38);
    QPalette linePal = m_divider->palette();
    linePal.setColor(QPalette::Window, colors.color38);
    m_divider->setPalette(linePal);

    m_toolbar->setValues(state.isAll, state.dropDown, MessageLogic::filterLabel(state.index));

    MessageLogic *logic = m_logic.get();
    const auto &list = state.messageList;
    // A row and its divider are added and removed as a pair, which keeps both lists equally long.
    // Deleting a widget also takes it out of its layout.
    while (m_rows.size() > list.size()) {
        delete m_rows.takeLast();
        delete m_rowDividers.takeLast();
    }
    for (int i = 0; i < list.size(); ++i) {
        if (i < m_rows.size()) {
            m_rows[i]->setInfo(i, list[i]);
            continue;
        }
        // The callbacks get the position or the notice from the row at the time of the tap and
        // capture only the controller, so they stay valid when setInfo() gives the row another
        // notice.
        auto *row = new MessageListPage(
            i, list[i], [logic](int position) { logic->messageSingleSelect(position); },
            [logic](const MessageInfo &info) { logic->openMessage(info); }, m_column);
        auto *line = new QWidget(m_column);
        line->setFixedHeight(1);
        line->setAutoFillBackground(true);
        m_rowsLayout->addWidget(row);
        m_rowsLayout->addWidget(line);
        m_rows << row;
        m_rowDividers << line;
    }
    // Covers the older dividers too, as the theme may have changed since they were made.
    for (QWidget *line : std::as_const(m_rowDividers))
        line->setPalette(linePal);
    m_empty->setVisible(list.isEmpty());
    m_empty->setText(tr_("暂无数据"));
    m_empty->setStyleSheet(
        QStringLiteral("color: %1; font-size: 14px;").arg(colors.color18.name()));
}

// Starts with the current filter marked. A chosen row goes to chooseMessageType() and a tap
// outside to dismissMessageType(), so the controller hears of either ending.
void MessagePage::openPopup()
{
    MessageLogic *logic = m_logic.get();
    auto *popup = new MessageChoosePopPage(logic->state().index,
                                           [logic](int index) { logic->chooseMessageType(index); });
    m_popup = popup;
    QWidget *box = m_toolbar->filterBox();
    const QPoint anchor = PopToastManager::anchorOf(box);
    // The vertical offset is counted from the box's top: a box 30 high gives 34, which leaves the
    // gap of 4 below it.
    PopToastManager::instance()->buildUI(popup, box, anchor.x(), anchor.y(),
                                         MessageChoosePopPage::kHeight, 0,
                                         box->height() + kPopupGap, MessageChoosePopPage::kWidth,
                                         [logic] { logic->dismissMessageType(); });
}

void MessagePage::openDetail(const MessageInfo &info) { m_detail = MessageDetailPage::open(info); }
