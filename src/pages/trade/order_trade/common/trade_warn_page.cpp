/*
 * Shows a fixed notice of up to three lines in a tinted, rounded box painted behind the text.
 */
#include "pages/trade/order_trade/common/trade_warn_page.h"

#include <QPainter>
#include <QVBoxLayout>

#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "widgets/line_limited_label.h"

// Shown as it stands in both languages.
const QString TradeWarnPage::kNotice
    = QStringLiteral("该标的使用QFII通道下单，可能在交易方式和交易效率上有所不同，请您悉知");

TradeWarnPage::TradeWarnPage(bool isWarn, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeWarnPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 6);
    m_text = new LineLimitedLabel(3, this);
    m_text->setObjectName(QStringLiteral("notice"));
    QFont font = m_text->font();
    font.setPixelSize(12);
    m_text->setFont(font);
    m_text->setColor(QColor(TradeColorTool::kWarn));
    m_text->setText(kNotice);
    column->addWidget(m_text);
    // Visibility is decided here once. An explicit hide also holds when the parent is shown later.
    setVisible(isWarn);
}

QString TradeWarnPage::notice() const { return m_text->text(); }

void TradeWarnPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill(TradeColorTool::kWarn);
    fill.setAlpha(24);
    p.setBrush(fill);
    p.setPen(QPen(QColor(TradeColorTool::kWarn), 1));
    // Moving the edges in by half a pixel centres the 1-px pen on whole pixels, so the straight
    // sides stay sharp and the outline is not clipped at the widget's border.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}
