/*
 * Sets up the outlined input, with its colours and translated hint coming from applyTheme().
 * widthForHint() repeats the field's font size, padding and outline as a sum, so a change to the
 * style sheet's border has to be carried over to the frame constant.
 */
#include "pages/login/forget_pwd_text_field.h"

#include <QApplication>
#include <QFontMetrics>

#include "common/color/qx_color_config.h"
#include "widgets/regex_formatter.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

namespace {
const QColor kFocusedBorder = QColor::fromRgba(0xFFC29B46u);
const QColor kDisabledBorder = QColor::fromRgba(0xFF323436u);
constexpr int kForgetPwdFieldTextPixelSize = 13;
constexpr int kForgetPwdFieldPadding = 6;
// The outline on each side, and the 2 pixels QLineEdit keeps free beside its text.
constexpr int kForgetPwdFieldFrame = 1 + 2;
} // namespace

ForgetPwdTextField::ForgetPwdTextField(const char *hintKey, bool hidden, QWidget *parent)
    : QLineEdit(parent)
    , m_hintKey(hintKey)
{
    setFixedHeight(28);
    // Turns off the built-in frame, which leaves the style sheet's border as the only outline.
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // The pattern matches an empty text and a run without white space: "ab12" matches, "ab 12"
    // does not.
    setValidator(new RegexFormatter(QStringLiteral("^[^\\s]*$"), this));
    if (hidden)
        setEchoMode(QLineEdit::Password);
    QFont f = font();
    f.setPixelSize(kForgetPwdFieldTextPixelSize);
    setFont(f);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

int ForgetPwdTextField::widthForHint(const QString &hint)
{
    // The method is static and has no field to ask, so it starts from the application font. Each
    // side adds 6 + 3 pixels: a hint 200 wide needs 200 + 18 + 1 = 219.
    QFont f = QApplication::font();
    f.setPixelSize(kForgetPwdFieldTextPixelSize);
    // One pixel more against rounding of the advance.
    return QFontMetrics(f).horizontalAdvance(hint)
        + 2 * (kForgetPwdFieldPadding + kForgetPwdFieldFrame) + 1;
}

void ForgetPwdTextField::applyTheme()
{
    const QxColorConfig colors;
    setPlaceholderText(tr_(m_hintKey));
    // The first arg call fills %1 to %4 in one pass and the second puts the padding into %5.
    setStyleSheet(QStringLiteral("QLineEdit{background:transparent;color:%1;border:1px solid %2;"
                                 "border-radius:2px;padding:0 %5px;"
                                 "lineedit-password-character:8226;}"
                                 "QLineEdit:focus{border-color:%3;}"
                                 "QLineEdit:disabled{border-color:%4;}")
                      .arg(colors.color33.name(), colors.color45.name(), kFocusedBorder.name(),
                           kDisabledBorder.name())
                      .arg(kForgetPwdFieldPadding));
    QPalette p = palette();
    // The hint has a palette role of its own because the style sheet names no colour for it.
    p.setColor(QPalette::PlaceholderText, colors.color44);
    p.setColor(QPalette::Text, colors.color33);
    setPalette(p);
}
