/*
 * Lays a minus and a plus sign over the ends of a line edit beside a caption and keeps that field
 * in step with a TextController. A user edit goes through filterEdit together with m_accepted, the
 * last text taken; a changed result is handed to the controller and then to onValueChanged.
 * Program text comes the other way, from the controller's changed signal into showController,
 * which skips the filter but records the text in m_accepted too. The signs change no text
 * themselves; they report their clicks to onAddSub.
 */
#include "pages/trade/order_trade/common/add_sub_button_page.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "kit/text_controller.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "utils/common/precision_limit_formatter.h"

namespace {

// A minus or plus sign drawn in the label colour.
class SignButton : public QAbstractButton
{
public:
    // At 30 px square in a 32-px field the button leaves the field's border visible. It takes no
    // focus, so a click on it does not pull the keyboard away from the field.
    SignButton(bool plus, QWidget *parent)
        : QAbstractButton(parent)
        , m_plus(plus)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setFixedSize(AddSubButtonPage::kHeight - 2, AddSubButtonPage::kHeight - 2);
    }
    void setColor(const QColor &color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(isDown() ? m_color.darker(130) : m_color, 1.6);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        const QPointF c = QRectF(rect()).center();
        const double r = 6;
        p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
        if (m_plus)
            p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
    }

private:
    bool m_plus;
    QColor m_color;
};

} // namespace

AddSubButtonPage::AddSubButtonPage(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    setObjectName(QStringLiteral("AddSubButtonPage"));
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_label = new QLabel(m_args.labelText, this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setTextFormat(Qt::PlainText);
    QFont labelFont = m_label->font();
    labelFont.setPixelSize(kCaptionPixels);
    m_label->setFont(labelFont);
    row->addWidget(m_label);
    // With a label width the field starts at the column's end and the spare width goes behind it.
    // Without one the spare width goes between the two, which puts the field at the right edge.
    if (m_args.labelWidth > 0) {
        m_label->setFixedWidth(m_args.labelWidth);
        row->setSpacing(0);
    } else {
        row->addStretch(1);
    }

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("field"));
    m_field->setFixedSize(m_args.fieldWidth, kHeight);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setPlaceholderText(m_args.hintText);
    m_field->setTextMargins(kHeight - 4, 0, kHeight - 4, 0);
    m_field->setAttribute(Qt::WA_MacShowFocusRect, false);
    QFont fieldFont = m_field->font();
    fieldFont.setPixelSize(14);
    m_field->setFont(fieldFont);
    m_field->installEventFilter(this);
    row->addWidget(m_field);
    if (m_args.labelWidth > 0)
        row->addStretch(1);

    // The signs are children of the field and use its coordinates: in a 200-px field the plus sits
    // at x = 200 - 30 - 1 = 169.
    auto *minus = new SignButton(false, m_field);
    minus->setObjectName(QStringLiteral("minus"));
    minus->move(1, 1);
    auto *plus = new SignButton(true, m_field);
    plus->setObjectName(QStringLiteral("plus"));
    plus->move(m_args.fieldWidth - plus->width() - 1, 1);
    m_minus = minus;
    m_plus = plus;
    connect(minus, &QAbstractButton::clicked, this, [this] {
        if (m_args.onAddSub)
            m_args.onAddSub(false);
    });
    connect(plus, &QAbstractButton::clicked, this, [this] {
        if (m_args.onAddSub)
            m_args.onAddSub(true);
    });

    // textEdited reports user edits and not setText, so the correction made below does not start
    // this handler again.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        const EditingValue kept
            = filterEdit(m_accepted, { text, m_field->cursorPosition() }, m_args.digitInt);
        if (kept.text != text)
            m_field->setText(kept.text);
        if (kept.cursor >= 0)
            m_field->setCursorPosition(qMin<int>(kept.cursor, kept.text.size()));
        const bool changed = kept.text != m_accepted.text;
        m_accepted = { kept.text, m_field->cursorPosition() };
        if (!changed)
            return;
        if (m_args.controller) {
            // Unblocked, the controller's changed signal would run showController in the middle of
            // this edit. Other listeners of that signal miss the edit as well; the form hears of
            // it through onValueChanged.
            const QSignalBlocker blocker(m_args.controller);
            m_args.controller->setText(kept.text, m_field->cursorPosition());
        }
        if (m_args.onValueChanged)
            m_args.onValueChanged(kept.text);
    });
    if (m_args.controller)
        connect(m_args.controller, &kit::TextController::changed, this,
                &AddSubButtonPage::showController);
    showController();
    restyle();
}

// Each step relies on the one before, so the formatter gets at most 20 characters, with nothing
// but digits and, where decimals are allowed, points. With digitInt 0 the text "12.5" reaches it
// as "125"; with digitInt 2 it arrives unchanged.
EditingValue AddSubButtonPage::filterEdit(const EditingValue &previous,
                                          const EditingValue &proposed, int digitInt)
{
    // 1. Length.
    QString text = proposed.text.left(kMaxLength);
    int cursor = proposed.cursor < 0 ? int(text.size()) : qMin<int>(proposed.cursor, text.size());
    // 2. Allowed characters.
    QString kept;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c >= u'0' && c <= u'9') || (digitInt > 0 && c == u'.'))
            kept += c;
        else if (i < cursor)
            --cursor;
    }
    // 3. Decimals, leading zeros, points.
    static const PrecisionLimitFormatter quantity(2, QStringLiteral("[0-9]"));
    // The quantity rule does not vary and is built once, while this one depends on digitInt and is
    // built per call. A quantity text has already lost its points here.
    const PrecisionLimitFormatter price(digitInt, QStringLiteral("[0-9]"));
    const PrecisionLimitFormatter &rule = digitInt > 0 ? price : quantity;
    const EditingValue result = rule.formatEditUpdate(previous, { kept, cursor });
    // When the formatter gives no cursor (a negative one), the position worked out in step 2
    // stands.
    return { result.text, result.cursor >= 0 ? result.cursor : cursor };
}

void AddSubButtonPage::showController()
{
    if (!m_args.controller)
        return;
    const QString text = m_args.controller->text();
    // Setting an equal text again would still throw the cursor to the end and clear the undo
    // history.
    if (m_field->text() != text)
        m_field->setText(text);
    const int cursor = m_args.controller->cursor();
    if (cursor >= 0)
        m_field->setCursorPosition(qMin<int>(cursor, text.size()));
    // Without this the next user edit would be filtered against a text the field no longer shows.
    m_accepted = { text, m_field->cursorPosition() };
}

QColor AddSubButtonPage::outlineColor() const
{
    return m_field->hasFocus() ? QColor(TradeColorTool::kFocusBorder) : m_args.borderColor;
}

void AddSubButtonPage::restyle()
{
    QPalette labelPalette = m_label->palette();
    labelPalette.setColor(QPalette::WindowText, m_args.labelColor);
    m_label->setPalette(labelPalette);
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit{background:transparent;color:%1;border:1px solid %2;"
                       "border-radius:2px;}QLineEdit:focus{border-color:%3;}")
            .arg(m_args.textColor.name(QColor::HexArgb), m_args.borderColor.name(QColor::HexArgb),
                 QColor(TradeColorTool::kFocusBorder).name(QColor::HexArgb)));
    QPalette palette = m_field->palette();
    palette.setColor(QPalette::PlaceholderText, m_args.hintColor);
    palette.setColor(QPalette::Text, m_args.textColor);
    m_field->setPalette(palette);
    // The casts hold because the constructor alone sets m_minus and m_plus, both to SignButtons.
    static_cast<SignButton *>(m_minus)->setColor(m_args.labelColor);
    static_cast<SignButton *>(m_plus)->setColor(m_args.labelColor);
}

bool AddSubButtonPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}
