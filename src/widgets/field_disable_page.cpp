/*
 * Builds one row from a fixed-width label and a fixed-size box holding the value, with the spare
 * width left at the right. Colours and sizes are taken once in the constructor; afterwards
 * setValue changes only the text, which value reads straight back from the label.
 */
#include "widgets/field_disable_page.h"

#include <QHBoxLayout>
#include <QLabel>

FieldDisablePage::FieldDisablePage(const QString &label, const QColor &labelColor,
                                   const QString &value, const QColor &valueColor, Options options,
                                   QWidget *parent)
    : QWidget(parent)
    , m_options(options)
{
    setFixedHeight(m_options.fieldHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 0, 0);
    row->setSpacing(0);

    QFont f = font();
    f.setPixelSize(14);
    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFixedWidth(m_options.textWidth);
    m_label->setFont(f);
    m_label->setStyleSheet(QStringLiteral("color:%1;").arg(labelColor.name(QColor::HexArgb)));
    row->addWidget(m_label);

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("valueBox"));
    // A bare QWidget needs this attribute to have its style sheet border painted.
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setFixedSize(m_options.fieldWidth, m_options.fieldHeight);
    // Without an outline the border is made transparent, not removed, so its 1 pixel still counts
    // and the value sits at the same place in both kinds of row. The #valueBox selector keeps the
    // border off the value label inside.
    const QColor border = m_options.isBorder ? m_options.borderColor : QColor(Qt::transparent);
    m_box->setStyleSheet(QStringLiteral("#valueBox{border:1px solid %1;border-radius:4px;}")
                             .arg(border.name(QColor::HexArgb)));
    auto *inner = new QHBoxLayout(m_box);
    inner->setContentsMargins(10, 0, 5, 0);
    m_value = new QLabel(value, m_box);
    m_value->setObjectName(QStringLiteral("value"));
    m_value->setTextFormat(Qt::PlainText); // account data from the server
    m_value->setFont(f);
    m_value->setStyleSheet(QStringLiteral("color:%1;").arg(valueColor.name(QColor::HexArgb)));
    inner->addWidget(m_value);
    row->addWidget(m_box);
    row->addStretch(1);
    setFocusPolicy(Qt::NoFocus);
}

QString FieldDisablePage::value() const { return m_value->text(); }

void FieldDisablePage::setValue(const QString &value) { m_value->setText(value); }
