/*
 * Builds the fixed-size dialog that announces a new version and passes the user's choice to
 * UpdateFrontLogic. The forced flag shapes both sides: the page leaves out the close icon and the
 * decline button, and the controller ends the terminal even if the updater fails to start.
 * Accepting hands over the stored address through goToUpdate(); both ways of declining go through
 * getCancelUpdate(), which drops the controller from the registry and closes the page. show()
 * creates the page and presents it in the overlay.
 */
#include "dialog/update/update_front_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/overlay.h"
#include "widgets/cross_button.h"
#include "widgets/image_loader.h"

namespace {

// These colours are fixed and do not follow the theme. fromRgba() takes the alpha byte from the
// value, so the leading FF is needed to make them opaque.
const QColor kBackground = QColor::fromRgba(0xFF1E1F22u);
const QColor kText = QColor::fromRgba(0xFFFFFFFFu);
const QColor kSecondaryText = QColor::fromRgba(0xFFA0ABB5u);
const QColor kGold = QColor::fromRgba(0xFFF4B019u);
const QColor kGoldText = QColor::fromRgba(0xFF222222u);
const QColor kPlainButton = QColor::fromRgba(0xFF34393Fu);

// Scales the picture to cover a square of the given size and paints it through a circular clip,
// leaving the corners transparent.
QPixmap roundClipped(const QPixmap &source, int size)
{
    QPixmap result(size, size);
    result.fill(Qt::transparent);
    // A picture that failed to load gives a fully transparent square, so the header keeps its
    // layout.
    if (source.isNull())
        return result;
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(0, 0, size, size);
    painter.setClipPath(circle);
    // The scaled picture covers the square and is drawn from its top left corner, so a longer side
    // is cropped at the right or bottom: a 96x48 source at size 24 becomes 48x24, and only its
    // left half can show.
    painter.drawPixmap(
        0, 0, source.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    return result;
}

QPushButton *makeButton(const QString &text, const QColor &fill, const QColor &textColor,
                        QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    // The hover colour is derived from the fill, 10% brighter, so a new button needs only its two
    // base colours.
    button->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                                         "border-radius:4px;font-size:14px;padding:0 8px;}"
                                         "QPushButton:hover{background:%3;}")
                              .arg(fill.name(), textColor.name(), fill.lighter(110).name()));
    return button;
}

} // namespace

UpdateFrontPage::UpdateFrontPage(bool forced, const QString &versionName, const QString &url,
                                 QWidget *parent)
    : QWidget(parent)
    , m_forced(forced)
    , m_versionName(versionName)
    , m_url(url)
    , m_logic(this)
{
    // Must be set before the update button can be clicked, because goToUpdate() reads it when the
    // updater does not start.
    m_logic->setForced(forced);
    setObjectName(QStringLiteral("updateFrontPage"));
    setFixedSize(kWidth, kHeight);
    QPalette palette = this->palette();
    // The labels take their text colour from this palette, as they set none of their own.
    palette.setColor(QPalette::WindowText, kText);
    setPalette(palette);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);

    // Head: round logo, title and, unless the update is forced, a close icon.
    auto *head = new QWidget(this);
    head->setFixedHeight(44);
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(16, 0, 12, 0);
    headRow->setSpacing(8);
    auto *logo = new QLabel(head);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setFixedSize(24, 24);
    logo->setPixmap(
        roundClipped(ImageLoader::pixmap(QStringLiteral("assets/images/logo_tavrin.png")), 24));
    headRow->addWidget(logo);
    auto *title = new QLabel(QStringLiteral("发现新版本"), head);
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    headRow->addWidget(title);
    headRow->addStretch();
    if (!forced) {
        auto *close = new CrossButton(12, head);
        close->setObjectName(QStringLiteral("closeButton"));
        close->setColor(kSecondaryText);
        close->setFixedSize(24, 24);
        kit::Overlay::markCloseIcon(close);
        // The page passes itself as the dialog to close, so it must not be used after this call.
        connect(close, &QAbstractButton::clicked, this, [this] { m_logic->getCancelUpdate(this); });
        headRow->addWidget(close);
    }
    column->addWidget(head);

    column->addSpacing(16);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    picture->setFixedSize(100, 100);
    picture->setPixmap(ImageLoader::pixmap(QStringLiteral("assets/images/update_back.png"), 100));
    column->addWidget(picture, 0, Qt::AlignHCenter);

    column->addSpacing(20);
    auto *message = new QLabel(QStringLiteral("发现版本可更新，推荐下载最新版本") + versionName
                                   + QStringLiteral("使用"),
                               this);
    message->setObjectName(QStringLiteral("message"));
    // The version name is inserted as received; plain text shows any markup characters in it
    // literally.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setContentsMargins(12, 0, 12, 0);
    QFont messageFont = message->font();
    messageFont.setPixelSize(13);
    message->setFont(messageFont);
    column->addWidget(message);
    // Takes up the spare height of the fixed-size page, which keeps the buttons at the bottom
    // however many lines the message wraps to.
    column->addStretch();

    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(24, 0, 24, 0);
    buttons->setSpacing(24);
    auto *update = makeButton(QStringLiteral("立即更新"), kGold, kGoldText, this);
    update->setObjectName(QStringLiteral("updateButton"));
    // The page stays visible during the exit delay; further clicks have no effect, because
    // goToUpdate() returns once the exit is scheduled.
    connect(update, &QPushButton::clicked, this, [this] { m_logic->goToUpdate(m_url); });
    // A forced update offers a single button, which has no fixed width and fills the row between
    // the margins. Otherwise two buttons of 80 with a gap of 24 are centred by the stretches on
    // either side.
    if (forced) {
        update->setFixedHeight(36);
        buttons->addWidget(update);
    } else {
        auto *later = makeButton(QStringLiteral("不再提醒"), kPlainButton, kText, this);
        later->setObjectName(QStringLiteral("laterButton"));
        later->setFixedSize(80, 30);
        connect(later, &QPushButton::clicked, this, [this] { m_logic->getCancelUpdate(this); });
        update->setFixedSize(80, 30);
        buttons->addStretch();
        buttons->addWidget(later);
        buttons->addWidget(update);
        buttons->addStretch();
    }
    column->addLayout(buttons);
}

UpdateFrontPage *UpdateFrontPage::show(bool forced, const QString &versionName, const QString &url)
{
    auto *page = new UpdateFrontPage(forced, versionName, url);
    kit::Overlay::DialogOptions options;
    // A tap outside would let the user slip past a forced update, and would close the page without
    // going through getCancelUpdate().
    options.dismissOnTapOutside = false;
    kit::Overlay::present(page, options);
    return page;
}

// A plain QWidget subclass paints no background of its own here, so the page fills its whole area
// before the children are drawn on top.
void UpdateFrontPage::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), kBackground); }
