/*
 * Builds the agreement dialog and passes its clicks to the controller, which holds the state of
 * both boxes. The way back is separate: a change of state reaches the widgets through redraw,
 * while texts and colours are set in applyTheme. The contract id given to open goes along with
 * each request for the letter or the signature. Closing first ends the controller and then
 * dismisses the page from the overlay, whether the close icon or a successful signature led to it.
 */
#include "dialog/finance/finance_ahead_over/finance_ahead_over_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "dialog/trade/funds_form_parts.h"
#include "kit/overlay.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/finance_over_confirm.h"
#include "widgets/my_alert_head_page.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {

// A square check box: an outline when unticked, filled with a tick when ticked.
class TickBox : public QAbstractButton
{
public:
    explicit TickBox(QWidget *parent)
        : QAbstractButton(parent)
    {
        // A checkable button flips its own mark on a click, before clicked is emitted. The click
        // handlers of the page have to undo that flip.
        setCheckable(true);
        setFixedSize(16, 16);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The box is inset by 1.5 on each side of the 16 x 16 widget, so it spans 1.5 to 14.5. The
    // outline is 1.2 wide and reaches 0.6 beyond that edge, which still lies inside the widget and
    // is not clipped.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor color(isChecked() ? FinanceAheadOverPage::kTicked
                                       : FinanceAheadOverPage::kUnticked);
        const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        if (isChecked()) {
            p.setPen(Qt::NoPen);
            p.setBrush(color);
            p.drawRoundedRect(box, 2, 2);
            // The fill was drawn without a pen, so the tick needs its own. Its points are absolute
            // positions in the 16 x 16 square: changing the fixed size means changing them too.
            QPen tick(QColor(0xFF222222), 1.8);
            tick.setCapStyle(Qt::RoundCap);
            p.setPen(tick);
            p.drawPolyline(QPolygonF({ QPointF(4.5, 8.2), QPointF(7, 10.8), QPointF(11.8, 5.2) }));
        } else {
            p.setPen(QPen(color, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, 2, 2);
        }
    }
};

} // namespace

// The controller exists before this body runs, because m_logic is initialised where it is
// declared. The labels and the link are created empty here and get their texts in applyTheme.
FinanceAheadOverPage::FinanceAheadOverPage(qint64 applyId, QWidget *parent)
    : QWidget(parent)
    , m_applyId(applyId)
{
    setObjectName(QStringLiteral("financeAheadOverPage"));
    setFixedWidth(kWidth);
    FinanceAheadOverLogic *logic = m_logic.get();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The icon asks the controller and does not dismiss anything itself; the page goes when
    // closeRequested arrives.
    column->addWidget(new MyAlertHeadPage(
        tr_("签署融资提前终止协议"), [logic] { logic->getOverCancel(); }, this));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 20);
    body->setSpacing(10);
    column->addLayout(body);
    m_intro = FundsFormParts::label(this, QString(), 13, "agreementIntro");
    m_intro->setWordWrap(true);
    body->addWidget(m_intro);

    auto *first = new QHBoxLayout;
    first->setSpacing(8);
    m_boxOne = new TickBox(this);
    m_boxOne->setObjectName(QStringLiteral("agreementBoxOne"));
    m_link = new QPushButton(this);
    m_link->setObjectName(QStringLiteral("agreementLink"));
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setFlat(true);
    first->addWidget(m_boxOne);
    first->addWidget(m_link);
    first->addStretch(1);
    body->addLayout(first);

    m_agreement = FundsFormParts::label(this, QString(), 13, "agreementText");
    m_agreement->setWordWrap(true);
    // Rich text is needed for the line height, which applyTheme sets through a paragraph style.
    m_agreement->setTextFormat(Qt::RichText);
    body->addWidget(m_agreement);

    auto *second = new QHBoxLayout;
    second->setSpacing(8);
    m_boxTwo = new TickBox(this);
    m_boxTwo->setObjectName(QStringLiteral("agreementBoxTwo"));
    m_withdraw = FundsFormParts::label(this, QString(), 13, "agreementWithdraw");
    second->addWidget(m_boxTwo);
    second->addWidget(m_withdraw, 1);
    body->addLayout(second);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_confirm = new RaisedButton("同意并确认", this);
    m_confirm->setObjectName(QStringLiteral("agreementConfirm"));
    m_confirm->setFixedHeight(30);
    m_confirm->setShape(4, 4);
    buttons->addWidget(m_confirm);
    buttons->addStretch(1);
    body->addSpacing(6);
    body->addLayout(buttons);

    // A tick asks the controller; the box follows its state at the redraw.
    connect(m_boxOne, &QAbstractButton::clicked, logic, [this, logic] {
        // Qt has already flipped the box here, so it is put back to the state before the opposite
        // is asked for. With protocolOne false, the click ticks the box, this line unticks it and
        // getProtocolOne(true) follows; the tick returns at the redraw if the state took the
        // value.
        m_boxOne->setChecked(logic->state().protocolOne);
        logic->getProtocolOne(!logic->state().protocolOne);
    });
    connect(m_boxTwo, &QAbstractButton::clicked, logic, [this, logic] {
        // Same order as for box 1: restore the mark, then ask for the opposite of the state, not
        // of the box.
        m_boxTwo->setChecked(logic->state().protocolTwo);
        logic->getProtocolTwo(!logic->state().protocolTwo);
    });
    // The controller is the context of the connection, so Qt drops it once the controller is
    // destroyed, even if the page still waits for its deletion.
    connect(m_link, &QPushButton::clicked, logic, [this, logic] {
        logic->signLevelRecordDetail(m_applyId, [](const FinanceOverLetter &letter) {
            FinanceOverConfirm::open(letter, false);
        });
    });
    // The signature is answered later, when the page may already be deleted. The guarded pointer
    // is then null and the success callback does nothing.
    QPointer<FinanceAheadOverPage> self(this);
    connect(m_confirm, &QPushButton::clicked, logic, [self, logic] {
        if (!self)
            return;
        logic->confirmSignLevelRecord(self->m_applyId, [self] {
            if (self)
                self->close();
        });
    });
    connect(logic, &FinanceAheadOverLogic::closeRequested, this, [this] { close(); });
    logic->bind(QString(), this, [this] { redraw(); });
    // Attached last, because applyTheme uses the labels, the link, the boxes and the button made
    // above.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

// The page is made without a parent and handed to the overlay, which deletes it after the
// dismissal. A caller must not keep the returned pointer beyond that.
FinanceAheadOverPage *FinanceAheadOverPage::open(qint64 applyId)
{
    auto *page = new FinanceAheadOverPage(applyId);
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

// Hides QWidget::close, which is not virtual: a call through a QWidget pointer would skip the
// steps below. The registry is compared with this page's own controller, so one registered by
// another opening is left alone.
void FinanceAheadOverPage::close()
{
    // The overlay deletes the dialog later: end the controller now, so that the next opening
    // starts afresh.
    if (kit::Registry::instance().find<FinanceAheadOverLogic>() == m_logic.get())
        kit::Registry::instance().remove<FinanceAheadOverLogic>();
    kit::Overlay::dismiss(this);
}

// setChecked does not emit clicked, so copying the state into the boxes cannot start the click
// handlers again.
void FinanceAheadOverPage::redraw()
{
    const FinanceAheadOverState &s = m_logic->state();
    m_boxOne->setChecked(s.protocolOne);
    m_boxTwo->setChecked(s.protocolTwo);
}

void FinanceAheadOverPage::applyTheme()
{
    FundsFormParts::paintPanel(this);
    const QxColorConfig colors;
    const bool english = Messages::instance()->isEnglish();
    m_intro->setText(tr_("尊敬的客户，请仔细阅读以下协议:"));
    FundsFormParts::setColor(m_intro, colors.color39);
    m_link->setText(tr_("融资提前终止确认书"));
    m_link->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent;"
                                         " color: #FF2992E4; text-decoration: underline;"
                                         " font-size: 13px; padding: 0; text-align: left; }"));
    // The translation is placed inside markup, so it is escaped first; otherwise a "<" or "&" in
    // it would be read as HTML. The percent sign after 180 has no digit behind it, so arg replaces
    // just %1.
    m_agreement->setText(QStringLiteral("<p style=\"line-height:180%\">%1</p>")
                             .arg(tr_("提前终止融资协议说明").toHtmlEscaped()));
    FundsFormParts::setColor(m_agreement, colors.color37);
    m_withdraw->setText(tr_("完成融资终止后进行提现"));
    FundsFormParts::setColor(m_withdraw, colors.color39);
    m_confirm->setFixedWidth(english ? 140 : 100);
    m_confirm->setColors(QColor(0xFFF4B019), QColor(0xFF222222));
    redraw();
    // The width is fixed, so this adapts the height to the wrapped texts, whose number of lines
    // changes with the language.
    adjustSize();
}
