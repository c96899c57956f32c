#include "widgets/my_alert_field_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include "common/color/qx_color_config.h"
#include "utils/common/precision_limit_formatter.h"
#include "widgets/widget_refresh.h"

namespace {
const QColor kFocusedOutline(0xFFC29B46);
} // namespace

// The input rules of the row, applied to every edit: the length limit (the input's own
// maximum length), then for numbers the character filter and the decimal rule. `previous`
// is the last accepted text, which the decimal rule needs.
class MyAlertFieldRules : public QValidator
{
public:
    MyAlertFieldRules(const MyAlertFieldPageOptions &options, QObject *parent)
        : QValidator(parent)
        , m_options(options)
    { }

    QString previous;
    int previousCursor = 0;

    State validate(QString &input, int &pos) const override
    {
        if (m_options.isAccountNumber)
            return keepAccountCharacters(input, pos, m_options.maxTextCount);
        if (!m_options.isNumber)
            return Acceptable;
        // Drop every character that is not a digit (or a point, when decimals are allowed).
        QString filtered;
        int cursor = pos;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            const bool keep = (c >= u'0' && c <= u'9') || (m_options.isDecimal && c == u'.');
            if (keep)
                filtered += c;
            else if (i < pos)
                --cursor;
        }
        const EditingValue result = m_precision.formatEditUpdate(
            EditingValue { previous, previousCursor }, EditingValue { filtered, cursor });
        if (result.text == previous)
            return Invalid; // refused, or nothing left to change: the previous text stays
        input = result.text;
        pos = result.cursor >= 0 ? std::min(result.cursor, int(input.size()))
                                 : std::min(cursor, int(input.size()));
        return Acceptable;
    }

private:
    // Card and account numbers are text: digits and ASCII letters stay exactly as typed, and
    // so do the blanks and hyphens some banks write them with ("012-888-9012"). The bound counts
    // the digits and letters only; an edit past it is refused whole (the previous text stays),
    // so a pasted number is never cut short without a sign.
    static State keepAccountCharacters(QString &input, int &pos, int maxSignificant)
    {
        QString kept;
        int cursor = pos;
        int significant = 0;
        for (int i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            const bool alnum
                = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            if (alnum || c == u'-' || c == u' ') {
                kept += c;
                significant += alnum ? 1 : 0;
            } else if (i < pos) {
                --cursor;
            }
        }
        if (significant > maxSignificant)
            return Invalid;
        input = kept;
        pos = std::min(cursor, int(input.size()));
        return Acceptable;
    }

    const MyAlertFieldPageOptions m_options;
    const PrecisionLimitFormatter m_precision { m_options.digitInt, QStringLiteral("[0-9]") };
};

MyAlertFieldPage::MyAlertFieldPage(const QString &label, const QString &hint,
                                   const QColor &borderColor, const QColor &inputColor,
                                   const QColor &hintColor, Options options, QWidget *parent)
    : QWidget(parent)
    , m_borderColor(borderColor)
    , m_inputColor(inputColor)
    , m_hintColor(hintColor)
    , m_options(std::move(options))
{
    setFixedHeight(m_options.fieldHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(m_options.leftMargin, 0, 0, 0);
    row->setSpacing(0);

    m_label = new QLabel(label, this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setFixedWidth(m_options.textWidth);
    QFont labelFont = m_label->font();
    labelFont.setPixelSize(m_options.leftFontSize);
    m_label->setFont(labelFont);
    row->addWidget(m_label);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("field"));
    m_edit->setFixedSize(m_options.fieldWidth, m_options.fieldHeight);
    m_edit->setPlaceholderText(hint);
    // An account number's bound is on its digits and letters (the rules): the field leaves
    // room for a blank or hyphen between each.
    m_edit->setMaxLength(m_options.isAccountNumber ? 2 * m_options.maxTextCount
                                                   : m_options.maxTextCount);
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QFont inputFont = m_edit->font();
    inputFont.setPixelSize(m_options.fontSize);
    m_edit->setFont(inputFont);
    m_edit->setTextMargins(0, 0, m_options.isSuffer ? m_options.sufferWidth : 0, 0);
    m_rules = new MyAlertFieldRules(m_options, m_edit);
    m_edit->setValidator(m_rules);
    m_edit->installEventFilter(this);
    row->addWidget(m_edit);
    row->addStretch(1);

    if (m_options.isSuffer) {
        m_unit = new QLabel(m_options.sufferName, m_edit);
        m_unit->setObjectName(QStringLiteral("unit"));
        m_unit->setAlignment(Qt::AlignCenter);
        m_unit->setFont(inputFont);
        m_unit->setGeometry(m_options.fieldWidth - m_options.sufferWidth, 0, m_options.sufferWidth,
                            m_options.fieldHeight);
        m_unit->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_rules->previous = text;
        m_rules->previousCursor = m_edit->cursorPosition();
        if (m_options.onValueChanged)
            m_options.onValueChanged(text);
    });
    setCanEdit(m_options.isCanEdit);
    WidgetRefresh::attach(this, [this] { restyle(); });
}

QString MyAlertFieldPage::text() const { return m_edit->text(); }

void MyAlertFieldPage::setText(const QString &text)
{
    // The program's text (an amount with its separators, a stored number) is shown as it is:
    // the rules judge what the user types. Judged by them, such a text may be refused ("5,000."
    // after "5000." leaves nothing to change), and the input, holding a refused text, would no
    // longer undo the user's next refused edit: a third decimal would stay.
    const QValidator *rules = m_edit->validator();
    m_edit->setValidator(nullptr);
    m_edit->setText(text);
    m_edit->setValidator(rules);
}

void MyAlertFieldPage::setCanEdit(bool canEdit)
{
    m_options.isCanEdit = canEdit;
    m_edit->setEnabled(canEdit);
    m_edit->setFocusPolicy(canEdit ? Qt::StrongFocus : Qt::NoFocus);
    restyle();
}

QColor MyAlertFieldPage::outlineColor() const
{
    if (!m_edit->isEnabled())
        return QxColorConfig().color46;
    return m_edit->hasFocus() ? kFocusedOutline : m_borderColor;
}

void MyAlertFieldPage::restyle()
{
    const QColor disabled = QxColorConfig().color46;
    m_label->setStyleSheet(
        QStringLiteral("color:%1;").arg(m_options.textColor.name(QColor::HexArgb)));
    if (m_unit)
        m_unit->setStyleSheet(
            QStringLiteral("color:%1;").arg(m_options.textColor.name(QColor::HexArgb)));
    m_edit->setStyleSheet(
        QStringLiteral("QLineEdit{background:transparent;color:%1;border:1px solid %2;"
                       "border-radius:4px;padding:0 0 0 9px;selection-background-color:%5;}"
                       "QLineEdit:focus{border-color:%3;}"
                       "QLineEdit:disabled{border-color:%4;color:%1;}")
            .arg(m_inputColor.name(QColor::HexArgb), m_borderColor.name(QColor::HexArgb),
                 kFocusedOutline.name(QColor::HexArgb), disabled.name(QColor::HexArgb),
                 QColor(0x80C29B46).name(QColor::HexArgb)));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::PlaceholderText, m_hintColor);
    palette.setColor(QPalette::Text, m_inputColor);
    m_edit->setPalette(palette);
}

bool MyAlertFieldPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::MouseButtonPress && m_options.onTapBlock
        && m_edit->isEnabled())
        m_options.onTapBlock();
    return QWidget::eventFilter(watched, event);
}
