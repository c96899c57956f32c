/*
 * Lays out the logo, the title and the close button in one row of fixed height, and paints the
 * background behind them. Colours are set in applyTheme(), which is handed to WidgetRefresh and
 * reads a new QxColorConfig on each run; paintEvent() only uses the background stored there. The
 * public constructor delegates to the protected one, where a subclass can choose another title
 * colour.
 */
#include "widgets/base_dialog_title_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "widgets/cross_button.h"
#include "widgets/image_loader.h"
#include "widgets/widget_refresh.h"

// The lambda must capture nothing, since TitleColor is a plain function pointer.
BaseDialogTitleBar::BaseDialogTitleBar(const QString &title, std::function<void()> onClose,
                                       QWidget *parent)
    : BaseDialogTitleBar(
        title, std::move(onClose), [](const QxColorConfig &c) { return c.color35; }, parent)
{ }

BaseDialogTitleBar::BaseDialogTitleBar(const QString &title, std::function<void()> onClose,
                                       TitleColor titleColor, QWidget *parent)
    : QWidget(parent)
    , m_onClose(std::move(onClose))
    , m_titleColor(titleColor)
{
    setFixedHeight(38);
    auto *row = new QHBoxLayout(this);
    // No right margin, so the close button reaches the strip's edge.
    row->setContentsMargins(10, 0, 0, 0);
    row->setSpacing(0);

    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setFixedSize(24, 24);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setPixmap(ImageLoader::pixmap(QStringLiteral("assets/images/my_logo.png"), 24));
    row->addWidget(m_logo);
    row->addSpacing(8);

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText); // titles may come from a server
    QFont font = m_title->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Bold);
    m_title->setFont(font);
    row->addWidget(m_title);
    row->addStretch(1);

    m_close = new CrossButton(16, this);
    m_close->setFixedSize(38, 38);
    kit::Overlay::markCloseIcon(m_close);
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        // An empty callback is allowed; the click then does nothing.
        if (m_onClose)
            m_onClose();
    });
    row->addWidget(m_close);

    // Attached last, because applyTheme() uses m_title and m_close without a null check.
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

QString BaseDialogTitleBar::title() const { return m_title->text(); }

void BaseDialogTitleBar::setTitle(const QString &title) { m_title->setText(title); }

void BaseDialogTitleBar::applyTheme()
{
    const QxColorConfig colors;
    m_background = colors.color07;
    // Changes a copy of the label's own palette, so its other roles keep their colours.
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, m_titleColor(colors));
    m_title->setPalette(palette);
    m_close->setColor(colors.color36);
    update();
}

void BaseDialogTitleBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
