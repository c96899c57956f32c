/*
 * Builds a fixed-size confirmation panel with a logo header, a message and two buttons, and shows
 * it through the overlay. Cancel and the close icon go to dismiss(), while the confirm button only
 * runs the stored callback, so the dialog stays open until someone calls dismiss(). applyTheme()
 * recolours the parts and keeps the background for paintEvent(); it needs every widget built
 * first.
 */
#include "widgets/trade_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "widgets/cross_button.h"
#include "widgets/image_loader.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {

// The brand logo clipped to a circle of `diameter`.
QPixmap roundLogo(int diameter)
{
    // The pixmap holds twice the pixels of its logical size: a diameter of 24 gives 48 by 48
    // pixels, while the painter below still works in 24 by 24 units.
    const qreal dpr = 2.0;
    QPixmap source = ImageLoader::pixmap(QStringLiteral("assets/images/logo_tavrin.png"));
    QPixmap out(QSize(diameter, diameter) * dpr);
    out.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, so it is cleared first; this also keeps the corners
    // outside the circle transparent, and gives an empty logo when the image fails to load.
    out.fill(Qt::transparent);
    if (source.isNull())
        return out;
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, diameter, diameter));
    p.setClipPath(circle);
    // The whole source is scaled into the square, so an image that is not square would be
    // stretched.
    p.drawPixmap(QRectF(0, 0, diameter, diameter), source, QRectF(source.rect()));
    return out;
}

} // namespace

TradeDialog::TradeDialog(const QString &title, const QString &content,
                         std::function<void()> onConfirm, QWidget *parent)
    : QWidget(parent)
    , m_onConfirm(std::move(onConfirm))
{
    setObjectName(QStringLiteral("tradeDialog"));
    // The rows add up to 38 + 30 + 36 + 20 + 26 = 150 px; the remaining 20 px go to the stretch at
    // the bottom. Count again when changing any of these heights.
    setFixedSize(350, 170);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("header"));
    m_header->setFixedHeight(38);
    // Without this the header would not paint the palette colour that applyTheme() gives it.
    m_header->setAutoFillBackground(true);
    auto *headerRow = new QHBoxLayout(m_header);
    // The 7 px margins leave 38 - 14 = 24 px, exactly the height of the logo and the close button.
    headerRow->setContentsMargins(10, 7, 10, 7);
    headerRow->setSpacing(0);
    m_logo = new QLabel(m_header);
    m_logo->setFixedSize(24, 24);
    m_logo->setPixmap(roundLogo(24));
    headerRow->addWidget(m_logo);
    headerRow->addSpacing(5);
    m_title = new QLabel(title, m_header);
    m_title->setObjectName(QStringLiteral("title"));
    // Plain text keeps any markup in the title from being interpreted; the message below is
    // treated the same way.
    m_title->setTextFormat(Qt::PlainText);
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(16);
    titleFont.setWeight(QFont::ExtraBold);
    m_title->setFont(titleFont);
    headerRow->addWidget(m_title);
    headerRow->addStretch(1);
    m_close = new CrossButton(18, m_header);
    m_close->setFixedSize(24, 24);
    kit::Overlay::markCloseIcon(m_close);
    // This grey is set once here and not by applyTheme(), so it stays the same in every theme.
    m_close->setColor(QColor(0xFFA1ADBA));
    connect(m_close, &QAbstractButton::clicked, this, &TradeDialog::dismiss);
    headerRow->addWidget(m_close);
    column->addWidget(m_header);

    column->addSpacing(30);
    m_content = new QLabel(content, this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setTextFormat(Qt::PlainText);
    m_content->setAlignment(Qt::AlignCenter);
    m_content->setWordWrap(true);
    // The height is fixed, so a long message wraps but cannot push the buttons down; lines that do
    // not fit are cut off.
    m_content->setFixedHeight(36);
    m_content->setContentsMargins(10, 0, 10, 0);
    QFont contentFont = m_content->font();
    contentFont.setPixelSize(14);
    m_content->setFont(contentFont);
    column->addWidget(m_content);
    column->addSpacing(20);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    // Equal stretches on both sides centre the pair: 80 + 16 + 85 = 181 px of buttons and gap in
    // the 350 px width.
    buttons->addStretch(1);
    m_cancel = new RaisedButton("取消", this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setFixedSize(80, 26);
    connect(m_cancel, &QPushButton::clicked, this, &TradeDialog::dismiss);
    buttons->addWidget(m_cancel);
    buttons->addSpacing(16);
    m_ok = new RaisedButton("确定", this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setFixedSize(85, 26);
    connect(m_ok, &QPushButton::clicked, this, [this] {
        // An empty callback makes the button do nothing, and the dialog stays open.
        if (m_onConfirm)
            m_onConfirm();
    });
    buttons->addWidget(m_ok);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(1);

    // attach() calls applyTheme() immediately, which uses the header, labels and buttons without
    // null checks, so it must follow their creation.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

TradeDialog *TradeDialog::show(const QString &title, const QString &content,
                               std::function<void()> onConfirm)
{
    // The dialog starts without a parent and is handed to the overlay by present(). The caller can
    // use the returned pointer to dismiss it from onConfirm.
    auto *dialog = new TradeDialog(title, content, std::move(onConfirm));
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    options.confirmation = true;
    options.confirmButton = dialog->m_ok;
    kit::Overlay::present(dialog, options);
    return dialog;
}

QString TradeDialog::content() const { return m_content->text(); }

void TradeDialog::dismiss() { kit::Overlay::dismiss(this); }

void TradeDialog::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color01;
    QPalette header = m_header->palette();
    header.setColor(QPalette::Window, colors.color07);
    m_header->setPalette(header);
    // Title and message share one text colour, set through the palette so that their fonts stay as
    // built.
    for (QLabel *label : { m_title, m_content }) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colors.color33);
        label->setPalette(palette);
    }
    m_cancel->setColors(colors.color47, Qt::white);
    m_ok->setColors(colors.color42, QColor(0xFF222222));
    update();
}

void TradeDialog::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), m_background); }
