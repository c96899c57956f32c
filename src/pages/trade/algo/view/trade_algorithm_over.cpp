/*
 * Asks the user to confirm a termination and runs a callback at most once. The constructor builds
 * title, message and buttons in that order, then attaches applyTheme(), which needs these widgets
 * to exist. Closing goes through dismiss() and the overlay; confirm() runs the callback first and
 * then dismisses as well. The protected constructor lets a subclass reuse the same layout and
 * behaviour with other texts.
 */
#include "pages/trade/algo/view/trade_algorithm_over.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/dialog_panel.h"
#include "widgets/widget_refresh.h"

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 32;
constexpr int kButtonGap = 16;

// The hover and pressed shades are derived from the fill: a fill with HSV value 200 becomes about
// 216 on hover and about 178 when pressed.
QString buttonStyle(const QColor &fill, const QColor &text)
{
    return QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:2px;"
                          "font-size:14px;}"
                          "QPushButton:hover{background:%3;}"
                          "QPushButton:pressed{background:%4;}")
        .arg(fill.name(QColor::HexArgb), text.name(QColor::HexArgb),
             fill.lighter(108).name(QColor::HexArgb), fill.darker(112).name(QColor::HexArgb));
}

} // namespace

TradeAlgorithmOver::TradeAlgorithmOver(std::function<void()> onConfirm, QWidget *parent)
    : TradeAlgorithmOver(QStringLiteral("终止"),
                         QStringLiteral("终止后,将停止新订单的委托,但已委托订单不撤销，确定要终止吗?"),
                         std::move(onConfirm), parent)
{ }

TradeAlgorithmOver::TradeAlgorithmOver(const QString &title, const QString &text,
                                       std::function<void()> onConfirm, QWidget *parent)
    : QWidget(parent)
    , onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("tradeAlgorithmOver"));
    build(title, text);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

// The order matters: getTopPart() sets up the column layout that the other two parts fetch again
// with layout().
void TradeAlgorithmOver::build(const QString &title, const QString &text)
{
    getTopPart(title);
    getCenterPart(text);
    getBottomPart();
}

void TradeAlgorithmOver::getTopPart(const QString &title)
{
    DialogPanel::column(
        this, title, [this] { dismiss(); }, &m_titleBar);
}

void TradeAlgorithmOver::getCenterPart(const QString &text)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    m_text = DialogPanel::addMessage(this, column, QStringLiteral("content"), text, 20);
    // The texts are the dialog's own; rich text only sets their line height.
    m_text->setTextFormat(Qt::RichText);
    // Escaping makes characters such as "<" in the message appear as typed instead of being read
    // as markup.
    m_text->setText(QStringLiteral("<p style=\"line-height:180%\">%1</p>").arg(text.toHtmlEscaped()));
    // The label's own text is now HTML, so the original message is kept as a property for text()
    // to return.
    m_text->setProperty("plainText", text);
}

void TradeAlgorithmOver::getBottomPart()
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    auto *row = new QHBoxLayout;
    row->setSpacing(kButtonGap);
    // This stretch and the equal one after the buttons keep the pair centred.
    row->addStretch(1);
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    m_confirm = new QPushButton(QStringLiteral("确认"), this);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    for (QPushButton *button : { m_close, m_confirm }) {
        button->setFixedSize(kButtonWidth, kButtonHeight);
        button->setCursor(Qt::PointingHandCursor);
        row->addWidget(button);
    }
    row->addStretch(1);
    column->addLayout(row);
    connect(m_close, &QPushButton::clicked, this, &TradeAlgorithmOver::dismiss);
    connect(m_confirm, &QPushButton::clicked, this, &TradeAlgorithmOver::confirm);
}

QString TradeAlgorithmOver::title() const { return m_titleBar->title(); }

QString TradeAlgorithmOver::text() const { return m_text->property("plainText").toString(); }

void TradeAlgorithmOver::dismiss() { kit::Overlay::dismiss(this); }

void TradeAlgorithmOver::confirm()
{
    // A second press before the dialog is gone must not send the stop again.
    if (m_confirmed)
        return;
    // Set before the callback runs, so a press handled while the callback is still busy is also
    // ignored.
    m_confirmed = true;
    if (onConfirm)
        onConfirm();
    dismiss();
}

void TradeAlgorithmOver::applyTheme()
{
    const QxColorConfig colors;
    // Only stored here; paintEvent() fills the widget with it, which is why update() is called at
    // the end.
    m_background = colors.color01;
    DialogPanel::setTextColor(m_text, colors.color33);
    m_close->setStyleSheet(buttonStyle(colors.color47, Qt::white));
    m_confirm->setStyleSheet(buttonStyle(colors.color42, QColor(0xFF222222)));
    update();
}

void TradeAlgorithmOver::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }
