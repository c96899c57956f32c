/*
 * Builds a flat push button whose whole look comes from one style sheet, rebuilt by restyle()
 * whenever a colour or the shape changes. The text is looked up again from its key on each
 * refresh.
 */
#include "widgets/raised_button.h"

#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

// Only the pointer to the key is kept, so the key must outlive the button, as a string literal
// does.
RaisedButton::RaisedButton(const char *textKey, QWidget *parent)
    : QPushButton(parent)
    , m_textKey(textKey)
    , m_fill(Qt::gray)
    , m_text(Qt::black)
{
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    WidgetRefresh::attach(this, [this] { setText(tr_(m_textKey)); });
    restyle();
}

void RaisedButton::setColors(const QColor &fill, const QColor &text)
{
    m_fill = fill;
    m_text = text;
    restyle();
}

void RaisedButton::setShape(int cornerRadius, int horizontalPadding)
{
    m_radius = cornerRadius;
    m_padding = horizontalPadding;
    restyle();
}

void RaisedButton::restyle()
{
    // The four-string arg() fills %1 to %4 in one pass; the later calls then take the lowest
    // number left, radius for %5 and padding for %6.
    setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:%5px;"
                       "padding:0 %6px;font-size:14px;}"
                       "QPushButton:hover{background:%3;}"
                       "QPushButton:pressed{background:%4;}")
            .arg(m_fill.name(QColor::HexArgb), m_text.name(QColor::HexArgb),
                 m_fill.lighter(108).name(QColor::HexArgb),
                 m_fill.darker(112).name(QColor::HexArgb))
            .arg(m_radius)
            .arg(m_padding));
}
