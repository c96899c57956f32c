/*
 * Builds the head with the type box, the date box and the query button, and below it the list of
 * records. The boxes open a pop-up and a date picker whose results reach the controller, not this
 * page; the controller's updates then come back through bind() to redraw(). That method sets the
 * box texts and replaces the whole list widget, even when only the arrow has changed. Theme and
 * language changes pass through applyTheme, which ends in the same redraw.
 */
#include "pages/mine/capital_flow/capital_flow_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/clock.h"
#include "pages/mine/capital_flow/flow_list_page.h"
#include "pages/mine/capital_flow/flow_option_page.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/date_range_picker.h"
#include "widgets/pop_toast_manager.h"
#include "widgets/widget_refresh.h"

namespace {

// A bordered box of the head: its text at the left and, for a drop-down, an arrow at the
// right that points up while the list is open.
class HeadBox : public QPushButton
{
public:
    // Whether the box has an arrow is fixed here; whether the arrow points up follows the
    // controller's dropDown flag through setOpen.
    HeadBox(bool arrow, QWidget *parent)
        : QPushButton(parent)
        , m_arrow(arrow)
    {
        setCursor(Qt::PointingHandCursor);
    }
    void setOpen(bool open)
    {
        m_open = open;
        update();
    }
    bool isOpen() const { return m_open; }

protected:
    // Replaces the button's own painting entirely, so the style adds no pressed or focus look.
    void paintEvent(QPaintEvent *) override
    {
        const QxColorConfig colors;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(colors.color38, 1));
        p.setBrush(colors.color01);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        QFont f = font();
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(colors.color39);
        // Leaves room for the arrow. In the type box, 200 wide, the text may run from 8 to 176
        // while the arrow spans 182 to 190; longer text is cut with an ellipsis.
        const int right = m_arrow ? 24 : 8;
        const QRect textBox = rect().adjusted(8, 0, -right, 0);
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
        if (m_arrow) {
            const QPointF c(width() - 14, height() / 2.0);
            // Widget y grows downwards, so the sign turns the arrow over. In a box 26 high, 2.5
            // draws 10.5, 15.5, 10.5, which points down; -2.5 draws 15.5, 10.5, 15.5, which points
            // up.
            const qreal d = m_open ? -2.5 : 2.5;
            QPainterPath chevron;
            chevron.moveTo(c.x() - 4, c.y() - d);
            chevron.lineTo(c.x(), c.y() + d);
            chevron.lineTo(c.x() + 4, c.y() - d);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(colors.color37, 1.4));
            p.drawPath(chevron);
        }
    }

private:
    bool m_arrow;
    bool m_open = false;
};

} // namespace

CapitalFlowPage::CapitalFlowPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CapitalFlowPage"));
    setFixedHeight(kHeight);
    CapitalFlowLogic *logic = m_logic.get();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *head = new QWidget(this);
    head->setObjectName(QStringLiteral("flowHeadView"));
    head->setFixedHeight(kHeadHeight);
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    // The leading stretch takes the spare width and pushes the controls to the right.
    row->addStretch(1);
    const auto addLabel = [&](const char *key) {
        auto *label = new QLabel(head);
        label->setTextFormat(Qt::PlainText);
        // The source text is kept as a property because applyTheme has to translate it anew each
        // time; the label has no text until then.
        label->setProperty("key", QString::fromUtf8(key));
        m_labels.append(label);
        row->addWidget(label);
    };
    addLabel("类型");
    m_typeBox = new HeadBox(true, head);
    m_typeBox->setObjectName(QStringLiteral("flowTypeBox"));
    m_typeBox->setFixedSize(200, 26);
    connect(m_typeBox, &QPushButton::clicked, this, [this] { showFlowRecord(); });
    row->addWidget(m_typeBox);
    row->addSpacing(12);
    addLabel("日期范围");
    m_dateBox = new HeadBox(false, head);
    m_dateBox->setObjectName(QStringLiteral("flowDateBox"));
    m_dateBox->setFixedSize(180, 26);
    connect(m_dateBox, &QPushButton::clicked, this, [this] { showDataRangeDialog(); });
    row->addWidget(m_dateBox);
    row->addSpacing(12);
    m_query = new QPushButton(head);
    m_query->setObjectName(QStringLiteral("flowQuery"));
    m_query->setFixedSize(50, 26);
    m_query->setCursor(Qt::PointingHandCursor);
    // The controller is the connection's context object, so Qt drops the connection when it is
    // destroyed and the bare pointer is not used afterwards.
    connect(m_query, &QPushButton::clicked, logic, [logic] { logic->queryFlow(); });
    row->addWidget(m_query);
    column->addWidget(head);

    // An empty layout that keeps the list's place in the column, so redraw can swap the list
    // without disturbing the head.
    m_listHolder = new QVBoxLayout;
    m_listHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_listHolder, 1);

    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] { applyTheme(); });
    // Fills the boxes and creates the first list from the state as it stands, without relying on a
    // later update.
    redraw();
}

FlowOptionPage *CapitalFlowPage::showFlowRecord()
{
    CapitalFlowLogic *logic = m_logic.get();
    // Comes first because it rebuilds recordTypes for the current role, and the pop-up below is
    // made from that list.
    logic->showFlowRecord(CapitalFlowLogic::organUserType());
    // Takes the keyboard away from whichever widget of the window had it before the pop-up opens.
    if (QWidget *focused = window()->focusWidget())
        focused->clearFocus();
    auto *options = new FlowOptionPage(logic->state().recordTypes, logic->state().typeTitle);
    const QPoint anchor = PopToastManager::anchorOf(m_typeBox);
    // The callback is handed to a shared manager and may outlive the controller, so it holds a
    // guard instead of the bare pointer.
    QPointer<CapitalFlowLogic> guard(logic);
    PopToastManager::instance()->buildUI(options, this, anchor.x(), anchor.y(),
                                         FlowOptionPage::kHeight, 0, 26, FlowOptionPage::kWidth,
                                         [guard] {
                                             if (guard)
                                                 guard->flowRecordDismissed();
                                         });
    return options;
}

DateRangePicker *CapitalFlowPage::showDataRangeDialog()
{
    const CapitalFlowState &s = m_logic->state();
    const QDate today = kit::Clock::now().date();
    const QString format = QStringLiteral("yyyy-MM-dd");
    DateRangePicker::Options options;
    // The first of this month, one year back: on 15 March, 1 March of last year. Using day 1 also
    // avoids an invalid date on 29 February.
    options.firstDay = QDate(today.year() - 1, today.month(), 1);
    options.lastDay = today;
    // The format has to match the one the controller writes; otherwise fromString returns an
    // invalid date.
    options.start = QDate::fromString(s.startDate, format);
    options.end = QDate::fromString(s.endDate, format);
    // Falls back when no locale has been set yet.
    options.locale = QLocale(Messages::instance()->currentLocale().isEmpty()
                                 ? Messages::fallbackLocale()
                                 : Messages::instance()->currentLocale());
    // The same rule that updateTime applies, so a range accepted here is not refused there.
    options.rule = { CapitalFlowLogic::kMaxSpanDays, true };
    options.cancelText = tr_("取消");
    options.confirmText = tr_("确定");
    QPointer<CapitalFlowLogic> logic(m_logic.get());
    // Confirming only stores the range; the rows change after the query button is used.
    return DateRangePicker::show(options, [logic](const QDate &start, const QDate &end) {
        if (logic)
            logic->updateTime(start, end);
    });
}

void CapitalFlowPage::redraw()
{
    const CapitalFlowState &s = m_logic->state();
    m_typeBox->setText(tr_(s.typeTitle));
    static_cast<HeadBox *>(m_typeBox)->setOpen(s.dropDown);
    // The stored date strings are shown as they are; an empty start brings up the prompt instead.
    m_dateBox->setText(s.startDate.isEmpty() ? tr_("请选择日期")
                                             : s.startDate + QStringLiteral("-") + s.endDate);
    // The old list leaves the layout before the new one enters, and its deletion waits for the
    // event loop in case one of its own handlers is still running.
    if (m_list) {
        m_listHolder->removeWidget(m_list);
        m_list->deleteLater();
    }
    // Uses listTitle, not typeTitle. After the user picks "提现记录" the box says so at once, while
    // the list keeps "入金记录" until a new query is answered.
    m_list = new FlowListPage(s.modelList, tr_(s.listTitle), this);
    m_listHolder->addWidget(m_list);
}

void CapitalFlowPage::applyTheme()
{
    const QxColorConfig colors;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colors.color01);
    // The head's labels have no colour of their own and inherit this one through the palette.
    pal.setColor(QPalette::WindowText, colors.color37);
    setPalette(pal);
    for (QLabel *label : std::as_const(m_labels))
        label->setText(tr_(label->property("key").toString()));
    m_query->setText(tr_("查询"));
    // These colours are fixed and don't follow the theme.
    m_query->setStyleSheet(QStringLiteral("QPushButton { background: #FCBD31; color: #1E1F22; "
                                          "border: none; border-radius: 2px; }"));
    // Needed for the box texts and the list title, which are translated only in redraw.
    redraw();
}
