/*
 * Paints the splash picture with a progress track along its bottom edge and floats a failure panel
 * over it. The panel is built once and stays hidden until the bound logic has a failure text;
 * refresh() copies text and retry state from the logic, while paintEvent() reads the progress
 * straight from the logic's state. The panel is placed with the help of logoArea(), which repeats
 * the cover scaling of paintEvent(), so a change to how the picture is drawn has to be made in
 * both.
 */
#include "pages/splash/splash_page.h"

#include <algorithm>

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "utils/translation/translate.h"

namespace {
constexpr int kSplashPanelGap = 12;
// The coordinate system in which logoArea() knows the logo. The picture file may have another
// pixel size, as long as it keeps these proportions.
constexpr qreal kSplashFaceWidth = 620;
constexpr qreal kSplashFaceHeight = 420;
} // namespace

SplashPage::SplashPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashPage"));
    // If the picture cannot be loaded the pixmap stays null and paintEvent() draws a gradient
    // instead.
    m_background.load(QStringLiteral(":/assets/images/splash_bg.png"));

    m_failurePanel = new QWidget(this);
    m_failurePanel->setObjectName(QStringLiteral("splashFailure"));
    m_failurePanel->setAttribute(Qt::WA_StyledBackground);
    m_failurePanel->setStyleSheet(QStringLiteral(
        "#splashFailure { background: rgba(17, 17, 17, 200); border-radius: 6px; }"
        "QLabel { color: white; font-size: 14px; }"
        "QPushButton { color: #111111; background: #F2BE49; border: none; border-radius: 4px;"
        " padding: 6px 24px; font-size: 14px; }"));
    auto *layout = new QVBoxLayout(m_failurePanel);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(12);
    m_failureText = new QLabel(m_failurePanel);
    m_failureText->setObjectName(QStringLiteral("splashFailureText"));
    m_failureText->setAlignment(Qt::AlignCenter);
    // Wrapping makes the panel's height depend on its width, which is why placeFailurePanel() asks
    // for heightForWidth().
    m_failureText->setWordWrap(true);
    m_failureText->setTextFormat(Qt::PlainText); // carries the transport's text
    m_retry = new QPushButton(tr_("重试"), m_failurePanel);
    m_retry->setObjectName(QStringLiteral("splashRetry"));
    m_retry->setCursor(Qt::PointingHandCursor);
    layout->addWidget(m_failureText);
    layout->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_failurePanel->hide();

    connect(m_retry, &QPushButton::clicked, this, [this] { m_logic->retry(); });
    m_logic->bind(QString(), this, [this] { refresh(); });
    // The logic may already hold a failure or progress when the page is built, so the page is
    // brought up to date at once.
    refresh();
}

void SplashPage::refresh()
{
    const QString failure = m_logic->failure();
    m_failureText->setText(failure);
    m_retry->setText(tr_("重试"));
    m_retry->setVisible(m_logic->retryable());
    m_failurePanel->setVisible(!failure.isEmpty());
    // Comes after the text and the button's visibility are set, because both change the size the
    // panel needs.
    placeFailurePanel();
    // The progress bar is painted, not a widget, so it needs a repaint to follow the state.
    QWidget::update();
}

void SplashPage::placeFailurePanel()
{
    m_failurePanel->adjustSize();
    // At least 280 wide, but never wider than the page less 20 on each side; in a narrow page the
    // second limit wins.
    const int w = std::min(width() - 40, std::max(m_failurePanel->sizeHint().width(), 280));
    // heightForWidth() gives no positive value when the layout has no width-dependent height; the
    // size hint is used then.
    m_failurePanel->resize(w,
                           m_failurePanel->heightForWidth(w) > 0
                               ? m_failurePanel->heightForWidth(w)
                               : m_failurePanel->sizeHint().height());
    // Under the logo, kept above the progress track.
    const int below = logoArea(size()).bottom() + kSplashPanelGap;
    // On a 620 × 420 page the logo ends at 189, so below is 201. A panel 100 high has lowest 304
    // and sits at 201; one 250 high has lowest 154 and is raised to 154, keeping the track free.
    // The outer max keeps the top edge on the page.
    const int lowest = height() - kTrackHeight - kSplashPanelGap - m_failurePanel->height();
    m_failurePanel->move((width() - m_failurePanel->width()) / 2,
                         std::max(0, std::min(below, lowest)));
}

QRect SplashPage::logoArea(const QSize &size)
{
    // The picture is drawn to cover the box, centred; its logo is the disc of radius 40 centred
    // at (310, 150) on its 620 × 420 face.
    const QSizeF face(kSplashFaceWidth, kSplashFaceHeight);
    // The larger ratio wins, so the picture fills the box and overflows in the other direction. A
    // 1240 × 420 box gives scale 2 and offset (0, -210), which puts the logo at (540, 10) with a
    // size of 160 × 160.
    const qreal scale = std::max(size.width() / face.width(), size.height() / face.height());
    const QPointF offset((size.width() - face.width() * scale) / 2,
                         (size.height() - face.height() * scale) / 2);
    const QRectF disc(270, 110, 80, 80);
    return QRectF(offset + disc.topLeft() * scale, disc.size() * scale).toAlignedRect();
}

void SplashPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFailurePanel();
}

void SplashPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect box = rect();
    if (!m_background.isNull()) {
        // Scaled to cover the whole box, centred; the overflow is cut off.
        const QPixmap scaled = m_background.scaled(box.size(), Qt::KeepAspectRatioByExpanding,
                                                   Qt::SmoothTransformation);
        painter.drawPixmap(box, scaled,
                           QRect((scaled.width() - box.width()) / 2,
                                 (scaled.height() - box.height()) / 2, box.width(), box.height()));
    } else {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, QColor(0xFF1E2A3A));
        gradient.setColorAt(1, QColor(0xFF0E1116));
        painter.fillRect(box, gradient);
    }
    const QRect track(0, box.height() - kTrackHeight, box.width(), kTrackHeight);
    painter.fillRect(track, Qt::white);
    // Drawn over the white track, whose uncovered part shows what remains: at 55 percent a box 620
    // wide gets a bar of 341.
    painter.fillRect(QRect(track.left(), track.top(),
                           barWidth(m_logic->state().progress, box.width()), kTrackHeight),
                     QColor::fromRgba(kBarColor));
}
