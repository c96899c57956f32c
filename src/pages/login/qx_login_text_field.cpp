/*
 * Builds a one-line edit with a trailing icon and draws the line under it by hand. The visible
 * edit and the outside controller copy text to each other through their textChanged signals. Focus
 * drives the look: the event filter on the edit picks the icon again, repaints the line and
 * reports the change. An overlay placed at the right end stands outside the layout, so
 * setTrailingOverlay and resizeEvent position it themselves.
 */
#include "pages/login/qx_login_text_field.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "widgets/image_loader.h"
#include "widgets/regex_formatter.h"

namespace {

const QColor kGrey(0xFFDDDDDD);
const QColor kGold(0xFFF2BE49);
const QColor kRed(0xFFEB4B42);
const QString kClearIcon = QStringLiteral("assets/images/input_icon_close.png");
const QString kEyeClosed = QStringLiteral("assets/images/input_icon_notshow@2x.png");
const QString kEyeOpen = QStringLiteral("assets/images/input_icon_show@2x.png");
constexpr int kTextPixelSize = 14;
// QLineEdit keeps 2 pixels free on each side of its text; one more against rounding.
constexpr int kEditSlack = 6;

} // namespace

QxLoginTextField::QxLoginTextField(QLineEdit *controller, const QString &hintText, bool isPassword,
                                   Options options, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_isPassword(isPassword)
    , m_options(std::move(options))
{
    setFixedSize(kWidth, kHeight);
    auto *layout = new QHBoxLayout(this);
    // The two free pixels at the bottom keep the edit off the line that paintEvent draws in the
    // last pixel row.
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(4);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("loginFieldEdit"));
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(hintText);
    // The validator filters what the user types or pastes; text set by setText, as from the
    // controller, is not checked by it.
    m_edit->setValidator(new RegexFormatter(QStringLiteral("^[^\\s]*$"), m_edit));
    m_edit->setStyleSheet(QStringLiteral(
        "QLineEdit { background: transparent; color: #222222; font-size: 14px; border: none; }"
        "QLineEdit:disabled { color: #555555; }"));
    m_edit->setEnabled(m_options.enable);
    m_edit->installEventFilter(this);
    // The start text is copied before the signals below are connected, so it is not echoed back to
    // the controller.
    if (m_controller)
        m_edit->setText(m_controller->text());
    layout->addWidget(m_edit, 1);

    m_icon = new QToolButton(this);
    m_icon->setObjectName(QStringLiteral("loginFieldIcon"));
    m_icon->setAutoRaise(true);
    // If the icon took the focus on a click, the edit would lose it, refreshIcon would replace the
    // clear icon, and the click would act on the wrong one.
    m_icon->setFocusPolicy(Qt::NoFocus);
    m_icon->setCursor(Qt::PointingHandCursor);
    m_icon->setFixedSize(22, 22);
    m_icon->setStyleSheet(
        QStringLiteral("QToolButton { border: none; background: transparent; color: #8D9CAC; }"));
    layout->addWidget(m_icon);
    connect(m_icon, &QToolButton::clicked, this, [this] {
        if (m_iconImage == kClearIcon)
            m_edit->clear();
        else if (m_options.onPasswordSee)
            m_options.onPasswordSee();
    });

    // The edit and the controller mirror each other.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The comparison ends the echo: typing "a" sets the controller, its signal comes back with
        // "a", the edit already holds it, and nothing more is set.
        if (m_controller && m_controller->text() != text)
            m_controller->setText(text);
    });
    if (m_controller) {
        connect(m_controller, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (m_edit->text() != text)
                m_edit->setText(text);
        });
    }
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSubmit)
            m_options.onSubmit();
    });
    // Runs last because it sets the echo mode and the icon, so both widgets must exist.
    setPasswordSee(m_options.isPasswordSee);
}

int QxLoginTextField::hintAdvance(const QString &hint)
{
    QFont font = QApplication::font();
    font.setPixelSize(kTextPixelSize);
    return QFontMetrics(font).horizontalAdvance(hint);
}

int QxLoginTextField::widthForHint(const QString &hint, int trailingRoom)
{
    // For a hint 100 pixels wide and the icon's 26 (22 for the button, 4 for the spacing) this
    // gives 100 + 26 + 6 = 132.
    return hintAdvance(hint) + trailingRoom + kEditSlack;
}

void QxLoginTextField::setFieldWidth(int width) { setFixedSize(width, kHeight); }

void QxLoginTextField::setTrailingOverlay(QWidget *child, QSize size)
{
    m_overlay = child;
    m_overlaySize = size;
    child->setParent(this);
    // The text stops 4 pixels before the overlay, which would otherwise cover its end.
    m_edit->setTextMargins(0, 0, size.width() + 4, 0);
    child->setGeometry(width() - size.width(), (height() - size.height()) / 2, size.width(),
                       size.height());
    child->raise();
    child->show();
}

void QxLoginTextField::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The guarded pointer is null before an overlay is set and again once the overlay has been
    // destroyed.
    if (m_overlay)
        m_overlay->setGeometry(width() - m_overlaySize.width(),
                               (height() - m_overlaySize.height()) / 2, m_overlaySize.width(),
                               m_overlaySize.height());
}

void QxLoginTextField::setError(bool isError)
{
    m_options.isError = isError;
    update();
}

void QxLoginTextField::setPasswordSee(bool hidden)
{
    m_options.isPasswordSee = hidden;
    // The dots need both conditions; a field that is not for a password shows its text whatever
    // the flag says.
    m_edit->setEchoMode(m_isPassword && hidden ? QLineEdit::Password : QLineEdit::Normal);
    refreshIcon();
}

void QxLoginTextField::setHintText(const QString &hint) { m_edit->setPlaceholderText(hint); }

void QxLoginTextField::refreshIcon()
{
    // The clear icon outranks the eye: a password field with needDeleteIcon shows it while focused
    // and the eye otherwise.
    if (m_options.needDeleteIcon && m_edit->hasFocus())
        m_iconImage = kClearIcon;
    else if (m_isPassword)
        m_iconImage = m_options.isPasswordSee ? kEyeClosed : kEyeOpen;
    else
        m_iconImage.clear();
    m_icon->setVisible(!m_iconImage.isEmpty());
    if (m_iconImage.isEmpty())
        return;
    const QPixmap pixmap = ImageLoader::pixmap(m_iconImage, 16);
    // When the image cannot be loaded, a text glyph stands in so that the button can still be seen
    // and clicked.
    if (pixmap.isNull()) {
        m_icon->setIcon(QIcon());
        m_icon->setText(
            m_iconImage == kClearIcon
                ? QStringLiteral("×")
                : (m_options.isPasswordSee ? QStringLiteral("◡") : QStringLiteral("◉")));
    } else {
        m_icon->setText(QString());
        m_icon->setIcon(QIcon(pixmap));
        m_icon->setIconSize(QSize(16, 16));
    }
}

bool QxLoginTextField::eventFilter(QObject *watched, QEvent *event)
{
    // Qt changes the focus widget before it sends these events, so hasFocus() already gives the
    // new state here.
    if (watched == m_edit
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        refreshIcon();
        update();
        emit focusChanged(event->type() == QEvent::FocusIn);
    }
    return QWidget::eventFilter(watched, event);
}

void QxLoginTextField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor line = kGrey;
    // Focus outranks the error: a wrong field turns gold while it is edited and red again after.
    if (m_edit->hasFocus())
        line = kGold;
    else if (m_options.isError)
        line = kRed;
    painter.fillRect(QRect(0, height() - 1, width(), 1), line);
}
