/*
 * Builds the operation bar once, in the constructor, from the login type, the institution role and
 * a set of callbacks. For any login type but 2 it stays an empty widget of height 0. Otherwise it
 * lines up the explanation link, the rate icon and five buttons generated from a small table that
 * fixes title, minimum width, enabled state and action. Nothing is updated later: a change of
 * role, login or language needs a new bar.
 */
#include "pages/mine/my_operation_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

#include "common/color/qx_color_config.h"
#include "utils/translation/translate.h"
#include "widgets/qx_icon_button.h"

namespace {

// The outlined exclamation mark in front of the explanation link.
class NoticeIcon : public QWidget
{
public:
    explicit NoticeIcon(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(15, 15);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The circle spans 1 to 14 and its 1.2 wide pen adds 0.6 on each side, so it reaches from
        // 0.4 to 14.6 and is not clipped by the 15 px widget.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor color = QColor::fromRgba(MyOperationPage::kLink);
        p.setPen(QPen(color, 1.2));
        p.drawEllipse(QRectF(1, 1, 13, 13));
        p.drawLine(QPointF(7.5, 4), QPointF(7.5, 8.5));
        // Set only now, so that the large circle stays an outline and just the dot is filled.
        p.setBrush(color);
        p.drawEllipse(QPointF(7.5, 10.8), 0.8, 0.8);
    }
};

// The link "资金字段说明": icon and underlined text; a press anywhere on it reports.
class AssetDescLink : public QWidget
{
public:
    AssetDescLink(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        row->addWidget(new NoticeIcon(this));
        auto *text = new QLabel(tr_("资金字段说明"), this);
        text->setObjectName(QStringLiteral("assetDescText"));
        text->setStyleSheet(QStringLiteral("color:%1;font-size:12px;text-decoration:underline;")
                                .arg(QColor::fromRgba(MyOperationPage::kLink).name()));
        row->addWidget(text);
    }

protected:
    // Acts on a left release inside the link; moving off it before letting go cancels.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

MyOperationPage::MyOperationPage(int loginType, int organUserType, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("MyOperationPage"));
    // Returning before any child exists leaves m_link and m_rate null, which is how isEmpty()
    // recognises the bar. The widget itself still fills its place in the parent's layout.
    if (loginType != 2) {
        setFixedHeight(0);
        return;
    }
    setFixedHeight(65);
    const QxColorConfig colors;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(12);
    // Callbacks are read from m_actions from here on, because the parameter was moved from in the
    // initialiser list.
    m_link = new AssetDescLink(m_actions.assetDesc, this);
    m_link->setObjectName(QStringLiteral("assetDesc"));
    row->addWidget(m_link);
    row->addStretch(1);

    BtnInfo rate;
    rate.title = tr_("今日汇率");
    rate.image = QStringLiteral("assets/images/mine_today_rate.png");
    rate.hoverImage = QStringLiteral("assets/images/mine_today_rate_hover.png");
    rate.imageWidth = 22;
    m_rate = new QxIconButton(rate, m_actions.todayRate, this);
    m_rate->setObjectName(QStringLiteral("todayRate"));
    m_rate->setToolTip(rate.title);
    row->addWidget(m_rate);

    // The role decides what can be pressed: -1 enables all five, 0 all but the internal transfer,
    // and 1 only the exchange and the statement. The key serves both as translation source and as
    // object name, and the order here is the order on screen.
    const struct
    {
        const char *key;
        int width;
        bool enabled;
        std::function<void()> action;
    } buttons[] = {
        { "入金", 60, organUserType != 1, m_actions.deposit },
        { "提现", 80, organUserType != 1, m_actions.cash },
        { "换汇", 80, true, m_actions.hh },
        { "机构内转", 80, organUserType == -1, m_actions.transfer },
        { "结单", 80, true, m_actions.statement },
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(tr_(b.key), this);
        button->setObjectName(QString::fromUtf8(b.key));
        // Every title at 14 px, as its neighbours: a longer translation widens the button
        // rather than shrinking or clipping its text.
        QFont font = button->font();
        // This font is only for measuring. The button gets the same size from its style sheet,
        // which is set further down, so button->font() cannot be relied on yet.
        font.setPixelSize(kTitlePixels);
        const int needed = QFontMetrics(font).horizontalAdvance(button->text()) + 12;
        // The table width is a minimum: a title 90 px wide needs 102 and widens an 80 px button,
        // while one of 40 px needs 52 and leaves it at 80.
        button->setFixedSize(std::max(b.width, needed), 26);
        button->setEnabled(b.enabled);
        button->setCursor(b.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        const QColor color = b.enabled ? colors.color43 : colors.color29;
        // One colour fills both %1 places, text and border. There is no separate rule for the
        // disabled state, so calling setEnabled() later would not recolour the button.
        button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:1px solid %1;"
                                             "border-radius:2px;background:transparent;"
                                             "font-size:%2px;padding:0;}")
                                  .arg(color.name(QColor::HexArgb))
                                  .arg(kTitlePixels));
        // Calling an empty std::function throws, so a button without an action is left
        // unconnected.
        if (b.action)
            connect(button, &QPushButton::clicked, this, b.action);
        row->addWidget(button);
    }
}

// Searches by the object name given in the constructor, so it takes the Chinese key whatever
// language is shown.
QPushButton *MyOperationPage::button(const QString &key) const
{
    return findChild<QPushButton *>(key);
}
