/*
 * Builds a row of two labels in the constructor and then serves it as a small value display. The
 * title goes through translation once, at construction, while the value is shown as given and can
 * be replaced through setValue(). Both texts are read back from the labels themselves, so there is
 * no second copy to keep in step.
 */
#include "pages/trade/account/trade_title_page.h"

#include <QHBoxLayout>
#include <QLabel>

#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "utils/translation/translate.h"

TradeTitlePage::TradeTitlePage(const QString &title, const QString &value, const QColor &valueColor,
                               QWidget *parent)
    : QWidget(parent)
    , m_valueColor(valueColor)
{
    setObjectName(QStringLiteral("TradeTitlePage"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_title = new QLabel(tr_(title), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("color:%1;font-size:13px;")
                               .arg(TradeColorTool().leftTextColor().name(QColor::HexArgb)));
    m_value = new QLabel(value, this);
    m_value->setObjectName(QStringLiteral("value"));
    m_value->setTextFormat(Qt::PlainText);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_value->setStyleSheet(
        QStringLiteral("color:%1;font-size:13px;").arg(valueColor.name(QColor::HexArgb)));
    // Equal stretch factors share the row's width between the two labels.
    row->addWidget(m_title, 1);
    row->addWidget(m_value, 1);
}

QString TradeTitlePage::title() const { return m_title->text(); }

QString TradeTitlePage::value() const { return m_value->text(); }

void TradeTitlePage::setValue(const QString &value)
{
    // An unchanged value leaves the label alone.
    if (m_value->text() != value)
        m_value->setText(value);
}
