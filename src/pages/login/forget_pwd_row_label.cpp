/*
 * Shows a translated row label in a fixed 90 by 28 box. applyTheme() sets colour and text and then
 * refits the font, since another language can change the width of the text.
 */
#include "pages/login/forget_pwd_row_label.h"

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

ForgetPwdRowLabel::ForgetPwdRowLabel(const char *textKey, QWidget *parent)
    : QLabel(parent)
    , m_textKey(textKey)
{
    setFixedSize(kWidth, kHeight);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextFormat(Qt::PlainText);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

void ForgetPwdRowLabel::applyTheme()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QxColorConfig().color37);
    setPalette(p);
    setText(tr_(m_textKey));
    fitText();
}

void ForgetPwdRowLabel::fitText()
{
    // One line at 14 px when it fits; otherwise two lines, at the largest size that fits.
    QFont f = font();
    f.setPixelSize(14);
    setWordWrap(false);
    // 86 of the 90 pixels are usable: a text 86 wide stays on one line, one of 87 wraps.
    if (QFontMetrics(f).horizontalAdvance(text()) <= kWidth - 4) {
        setFont(f);
        return;
    }
    setWordWrap(true);
    // The width test catches a single word too long to wrap. If no size fits, the loop ends with 9
    // px set.
    for (int size = 13; size >= 9; --size) {
        f.setPixelSize(size);
        const QRect needed
            = QFontMetrics(f).boundingRect(QRect(0, 0, kWidth - 4, 1000), Qt::TextWordWrap, text());
        if (needed.height() <= kHeight + 2 && needed.width() <= kWidth - 4)
            break;
    }
    setFont(f);
}
