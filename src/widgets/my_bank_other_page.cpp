/*
 * Shows a tappable label with an info icon beside a multi-line text box of limited length.
 * QPlainTextEdit has no maximum length of its own, so each change passes through onTextChanged(),
 * which compares it with m_previous, the last accepted text, and puts an allowed text back when it
 * is too long. Presses on the label and in the editor are caught by one event filter and sent to
 * separate callbacks. Texts and colours are set in applyTheme(), which can run again at any time
 * without touching the input.
 */
#include "widgets/my_bank_other_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/widget_refresh.h"

namespace {

// A circled exclamation mark of `size` in `color`.
QPixmap infoIcon(int size, const QColor &color)
{
    // Drawn at twice the size: a 16-pixel icon has 32 by 32 pixels, while the painter below still
    // works in 16 by 16 units.
    const qreal dpr = 2.0;
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin leaves room for the pen: at size 16 the radius is 6.8, and half of the 1.4 stroke
    // brings the edge to 7.5, inside the 8 available.
    const double r = size / 2.0 - 1.2;
    const QPointF c(size / 2.0, size / 2.0);
    p.setPen(QPen(color, 1.4));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
    // At size 16 the stroke runs from 3.4 above the centre to about 0.8 below it, and the dot sits
    // 3.4 below.
    p.drawLine(c + QPointF(0, -r * 0.5), c + QPointF(0, r * 0.12));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c + QPointF(0, r * 0.5), 1.0, 1.0);
    return pixmap;
}

// Characters of a text as the length limit counts them.
int lengthOf(const QString &text) { return int(text.size()); }

} // namespace

MyBankOtherPage::MyBankOtherPage(bool isHighlighted, std::function<void()> onLabelTap,
                                 std::function<void()> onTap,
                                 std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_highlighted(isHighlighted)
    , m_onLabelTap(std::move(onLabelTap))
    , m_onTap(std::move(onTap))
    , m_onChanged(std::move(onChanged))
{
    setFixedHeight(150);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 0, 0);
    row->setSpacing(0);
    row->setAlignment(Qt::AlignTop);

    m_labelBox = new QWidget(this);
    m_labelBox->setObjectName(QStringLiteral("labelBox"));
    m_labelBox->setFixedSize(76, 30);
    m_labelBox->setCursor(Qt::PointingHandCursor);
    m_labelBox->installEventFilter(this);
    auto *labelRow = new QHBoxLayout(m_labelBox);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(2);
    m_label = new QLabel(m_labelBox);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setTextFormat(Qt::PlainText);
    QFont f = m_label->font();
    f.setPixelSize(14);
    m_label->setFont(f);
    // Lets presses on the text and the icon reach the label box, which is where the event filter
    // watches.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon = new QLabel(m_labelBox);
    m_icon->setFixedSize(16, 16);
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    labelRow->addWidget(m_label);
    labelRow->addWidget(m_icon);
    labelRow->addStretch(1);
    row->addWidget(m_labelBox, 0, Qt::AlignTop);

    m_box = new QWidget(this);
    m_box->setObjectName(QStringLiteral("detailBox"));
    // Has this plain QWidget paint the border its style sheet gives.
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setFixedSize(220, 150);
    auto *boxLayout = new QHBoxLayout(m_box);
    boxLayout->setContentsMargins(10, 7, 10, 10);
    m_edit = new QPlainTextEdit(m_box);
    m_edit->setObjectName(QStringLiteral("details"));
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setFont(f);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->document()->setDocumentMargin(0);
    // Mouse presses in a scrolling editor arrive at its viewport, so the filter goes there and not
    // on the editor.
    m_editViewport = m_edit->viewport();
    m_editViewport->installEventFilter(this);
    boxLayout->addWidget(m_edit);
    row->addWidget(m_box, 0, Qt::AlignTop);
    row->addStretch(1);

    connect(m_edit, &QPlainTextEdit::textChanged, this, &MyBankOtherPage::onTextChanged);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

QString MyBankOtherPage::text() const { return m_edit->toPlainText(); }

// Cut beforehand, the text never enters the over-length branch of onTextChanged(), but it is still
// recorded there and reported to the callback like a typed edit.
void MyBankOtherPage::setText(const QString &text) { m_edit->setPlainText(text.left(kMaxLength)); }

void MyBankOtherPage::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    applyTheme();
}

QColor MyBankOtherPage::outlineColor() const
{
    return m_highlighted ? QColor(0xFFC29B46) : QxColorConfig().color45;
}

// The label text, icon and placeholder are set nowhere else, so a change of language or colours
// needs just this call.
void MyBankOtherPage::applyTheme()
{
    const QxColorConfig colors;
    m_label->setText(tr_("详细信息"));
    m_label->setStyleSheet(QStringLiteral("color:%1;").arg(colors.color37.name(QColor::HexArgb)));
    m_icon->setPixmap(infoIcon(16, colors.color37));
    // The selector by object name keeps the border off the child widgets.
    m_box->setStyleSheet(QStringLiteral("#detailBox{border:1px solid %1;border-radius:5px;}")
                             .arg(outlineColor().name(QColor::HexArgb)));
    m_edit->setPlaceholderText(tr_("请输入详细信息"));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, colors.color39);
    palette.setColor(QPalette::PlaceholderText, colors.color44);
    m_edit->setPalette(palette);
    m_edit->viewport()->setAutoFillBackground(false);
    m_edit->setStyleSheet(QStringLiteral("QPlainTextEdit{background:transparent;border:none;}"));
}

void MyBankOtherPage::onTextChanged()
{
    // setPlainText() below emits textChanged again; the flag stops that nested call from reporting
    // the text a second time.
    if (m_reverting)
        return;
    QString text = m_edit->toPlainText();
    // Were the limit 5, typing x into "abcde" would restore "abcde", while pasting "xyz" in front
    // of "abc" would leave "xyzab": the cut falls at the end of the text, not on the pasted part.
    if (lengthOf(text) > kMaxLength) {
        // A full box refuses the edit; otherwise the surplus is cut off.
        const QString kept
            = lengthOf(m_previous) >= kMaxLength ? m_previous : text.left(kMaxLength);
        // Read before the text is replaced, since setPlainText() moves the cursor to the start.
        const int cursor = std::min(m_edit->textCursor().position(), int(kept.size()));
        m_reverting = true;
        m_edit->setPlainText(kept);
        QTextCursor c = m_edit->textCursor();
        c.setPosition(std::min(cursor, int(kept.size())));
        m_edit->setTextCursor(c);
        m_reverting = false;
        text = kept;
        // A refused edit leaves the text as it was, so the callback is not run.
        if (text == m_previous)
            return;
    }
    // Stored before the callback, so that a change made from inside it is compared with the
    // current text.
    m_previous = text;
    if (m_onChanged)
        m_onChanged(text);
}

bool MyBankOtherPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == m_labelBox) {
            if (m_onLabelTap)
                m_onLabelTap();
            // The label's press ends here; a press in the editor goes on below, so it still places
            // the cursor.
            return true;
        }
        if (watched == m_editViewport && m_onTap)
            m_onTap();
    }
    return QWidget::eventFilter(watched, event);
}
