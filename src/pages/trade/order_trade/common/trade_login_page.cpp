/*
 * Fills the place of the account figures with a centred picture, a line of text and one button.
 * The constructor picks all three, and the action behind the button, from loginType; nothing
 * switches them later, so a changed login state needs a new page. Only the colours follow a theme
 * change, through applyTheme.
 */
#include "pages/trade/order_trade/common/trade_login_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/trade/trade_new/manager/trade_color_tool.h"
#include "widgets/image_loader.h"
#include "widgets/widget_refresh.h"

// A loginType of 1 gives the login variant; every other value, 0 or 2 for example, gives the one
// that leads to opening an account.
TradeLoginPage::TradeLoginPage(int loginType, std::function<void()> onOpenAccount,
                               std::function<void()> onLogin, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TradeLoginPage"));
    const bool enabled = loginType == 1;
    // The texts of this panel read the same in both languages.
    m_picture = enabled ? QStringLiteral("assets/images/defaultpage_signin@2x.png")
                        : QStringLiteral("assets/images/defaultpage_land@2x.png");
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 10);
    column->setSpacing(10);
    // This stretch and the equal one after the button share the spare height, which centres the
    // group vertically.
    column->addStretch(1);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("picture"));
    m_image->setPixmap(ImageLoader::pixmap(m_picture));
    column->addWidget(m_image, 0, Qt::AlignHCenter);
    m_text = new QLabel(enabled ? QStringLiteral("登录交易账户后查看详情")
                                : QStringLiteral("你当前未开通交易账户"),
                        this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setTextFormat(Qt::PlainText);
    QFont font = m_text->font();
    font.setPixelSize(14);
    m_text->setFont(font);
    column->addWidget(m_text, 0, Qt::AlignHCenter);
    m_button = new QPushButton(
        enabled ? QStringLiteral("登录交易账户") : QStringLiteral("前往开户"), this);
    m_button->setObjectName(QStringLiteral("button"));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setFixedSize(140, 32);
    // The page keeps just the callback its button needs and drops the other. An empty callback is
    // allowed: the click then does nothing.
    auto action = enabled ? std::move(onLogin) : std::move(onOpenAccount);
    connect(m_button, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

QString TradeLoginPage::text() const { return m_text->text(); }

void TradeLoginPage::applyTheme()
{
    const QxColorConfig colors;
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, TradeColorTool().leftTextColor());
    m_text->setPalette(palette);
    m_button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:#222222;border:none;border-radius:4px;"
                       "font-size:14px;}")
            .arg(colors.color42.name(QColor::HexArgb)));
}
