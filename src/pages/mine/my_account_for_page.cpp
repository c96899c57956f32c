/*
 * Draws one of two cards, chosen once in the constructor by the login type: an offer to open an
 * account, or the user's details. The card is a snapshot of the state it was given. Only the
 * principal can be changed afterwards, through setPrincipal; another user or login type needs a
 * new widget. The amount is passed in ready made, and the static getCurrentBJ derives it from the
 * cash records and the rates.
 */
#include "pages/mine/my_account_for_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "pages/main/main_state.h"
#include "utils/common/app_tool.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"

namespace {

// The colour is written with its alpha, so translucent theme colours keep their transparency in
// the style sheet.
QString css(const QColor &color, int px, bool bold = false)
{
    return QStringLiteral("color:%1;font-size:%2px;%3")
        .arg(color.name(QColor::HexArgb))
        .arg(px)
        .arg(bold ? QStringLiteral("font-weight:bold;") : QString());
}

QLabel *picture(const QString &path, int width, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(ImageLoader::pixmap(path, width));
    return label;
}

// A text that reports a press.
class LinkLabel : public QLabel
{
public:
    LinkLabel(const QString &text, std::function<void()> onTap, QWidget *parent)
        : QLabel(text, parent)
        , m_onTap(std::move(onTap))
    {
        setTextFormat(Qt::PlainText);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must fall inside the label, so a press can be called off by dragging away:
        // on a label 60 wide, letting go at x = 70 does nothing. An empty callback is skipped, as
        // calling it would throw.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

// With 1000 HKD, 100 CNH and a rate of 1.08 the result is 1000 + 100 * 1.08 = 1108. A null state
// leaves both amounts at 0 and so gives 0 whatever the rate.
double MyAccountForPage::getCurrentBJ(const MainState *main, const RateMap &rates)
{
    const double h = main && main->hkdUnitAsset ? main->hkdUnitAsset->currentCash : 0;
    const double c = main && main->cnhUnitAsset ? main->cnhUnitAsset->currentCash : 0;
    const double r = getOptionRate(QStringLiteral("CNH"), QStringLiteral("HKD"),
                                   QStringLiteral("SELL"), rates);
    return h + c * r;
}

// Used for the first drawing and by setPrincipal, so both show the amount in the same form.
QString MyAccountForPage::principalText(double principal)
{
    return AppTool::formatMoney(principal, 2) + QStringLiteral(" HKD");
}

MyAccountForPage::MyAccountForPage(const MainState *main, double principal,
                                   std::function<void()> onOpenAccount, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MyAccountForPage"));
    // Null is sorted out here, which lets buildUserCard take the state by reference. The callback
    // is used by the opening card alone.
    if (!main || main->loginType == 0)
        buildOpenAccountCard(std::move(onOpenAccount));
    else
        buildUserCard(*main, principal);
}

void MyAccountForPage::buildOpenAccountCard(std::function<void()> onOpenAccount)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 0, 0, 0);
    // A label serves as the card so that its pixmap forms the background while the layout set on
    // it places the logo and texts on top. The picture is loaded at 402, the card's fixed width.
    auto *card = new QLabel(this);
    card->setObjectName(QStringLiteral("openAccountCard"));
    card->setFixedSize(402, 116);
    card->setPixmap(ImageLoader::pixmap(QStringLiteral("assets/images/my_account_bg.png"), 402));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(12);
    row->addWidget(picture(QStringLiteral("assets/images/my_logo.png"), 48, card));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    texts->addStretch(1);
    auto *none = new QLabel(QStringLiteral("您当前未开通交易账户"), card);
    none->setObjectName(QStringLiteral("noAccount"));
    // The card's picture is dark in both themes.
    none->setStyleSheet(css(QColor(0xFFF2F2F2), 14));
    texts->addWidget(none);
    auto *link = new LinkLabel(QStringLiteral("立即开户"), std::move(onOpenAccount), card);
    link->setObjectName(QStringLiteral("openAccountLink"));
    link->setStyleSheet(css(QColor::fromRgba(kLinkGold), 14));
    texts->addWidget(link, 0, Qt::AlignLeft);
    texts->addStretch(1);
    row->addLayout(texts, 1);
    outer->addWidget(card);
    outer->addStretch(1);
}

void MyAccountForPage::buildUserCard(const MainState &main, double principal)
{
    const QxColorConfig colors;
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(20, 0, 20, 0);
    auto *card = new QWidget(this);
    card->setObjectName(QStringLiteral("userCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setFixedHeight(70);
    card->setStyleSheet(QStringLiteral("#userCard{border:1px solid %1;border-radius:4px;}")
                            .arg(colors.color10.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    row->addWidget(picture(QStringLiteral("assets/images/my_logo.png"), 44, card));
    auto *lines = new QVBoxLayout;
    lines->setSpacing(6);

    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    // A missing user and a user without a name both leave the label empty.
    auto *name = new QLabel(main.user ? main.user->realName.value_or(QString()) : QString(), card);
    name->setObjectName(QStringLiteral("realName"));
    // Plain text shows the name literally; by default a label would render markup found in it.
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(css(colors.color39, 16, true));
    first->addWidget(name);
    // Without a user the man's picture is shown. With one, just the value "1" selects it; an unset
    // value compares as empty text and gives the other picture.
    const bool man = !main.user || main.user->male.value_or(QString()) == QLatin1String("1");
    auto *gender = picture(man ? QStringLiteral("assets/images/my_icon_man.png")
                               : QStringLiteral("assets/images/my_icon_woman.png"),
                           14, card);
    gender->setObjectName(man ? QStringLiteral("genderMan") : QStringLiteral("genderWoman"));
    first->addWidget(gender);
    first->addStretch(1);
    lines->addLayout(first);

    auto *second = new QHBoxLayout;
    // A caption and its value stand next to each other, never touching.
    second->setSpacing(2);
    // Adds a caption and its value to the second line and returns the value's label, so that a
    // caller can keep it for later changes; the principal is the one that does.
    const auto item = [&](const QString &label, const QString &value, const QString &objectName) {
        auto *caption = new QLabel(label, card);
        caption->setStyleSheet(css(colors.color39, 14));
        second->addWidget(caption);
        auto *shown = new QLabel(value, card);
        shown->setObjectName(objectName);
        shown->setTextFormat(Qt::PlainText);
        shown->setStyleSheet(css(colors.color43, 14));
        second->addWidget(shown);
        return shown;
    };
    // The items stand 50 apart where the card has the room; at the smallest window the gaps
    // give way down to a third of that, so the longer English line stays inside the card.
    const auto gap = [second] {
        // With the line's spacing of 2 on top.
        second->addSpacing(kItemGapMin - 2);
        // Preferred lets this part shrink to nothing, while the spacing before it stays. The full
        // gap is 14 + 34 + 2 = 50, the narrowest 14 + 0 + 2 = 16.
        second->addSpacerItem(new QSpacerItem(kItemGap - kItemGapMin, 0, QSizePolicy::Preferred,
                                              QSizePolicy::Minimum));
    };
    item(tr_("泰林号"),
         main.user && main.user->userId ? QString::number(*main.user->userId) : QString(),
         QStringLiteral("userId"));
    gap();
    item(tr_("证券账号"),
         main.tradeAccount ? main.tradeAccount->accountNo.value_or(QString()) : QString(),
         QStringLiteral("accountNo"));
    // Comes before the next gap, so the mark stands right behind the account number it refers to.
    if (main.loginType == 1) {
        auto *notLogged = new QLabel(QStringLiteral(" (未登录)"), card);
        notLogged->setObjectName(QStringLiteral("notLoggedIn"));
        notLogged->setStyleSheet(css(QColor::fromRgba(kNotLoggedGrey), 14));
        second->addWidget(notLogged);
    }
    gap();
    // Kept because setPrincipal rewrites this label in place.
    m_principal = item(tr_("账户当前本金") + QStringLiteral("："), principalText(principal),
                       QStringLiteral("principal"));
    // Takes the surplus width, so in a wide card the gaps stay at 50 and the items keep to the
    // left.
    second->addStretch(1);
    lines->addLayout(second);
    row->addLayout(lines, 1);
    outer->addWidget(card);
}

void MyAccountForPage::setPrincipal(double principal)
{
    // The label exists only on the user card; on the account-opening card the call has no effect.
    if (m_principal)
        m_principal->setText(principalText(principal));
}
