/*
 * Shows the session's user and trade account on the basic information tab. The constructor builds
 * the widgets without their texts; redraw fills them in, and redrawContact alone renews the phone
 * and e-mail when the logic announces "basic_contact". Both read through session(), which gives
 * null once the main window's state can no longer be used, and the fields then go blank. Clicks
 * are passed to BasicInfoLogic, and applyTheme sets the colours apart from the texts.
 */
#include "pages/setting/basic_info_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/setting/setting_section_title.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/image_loader.h"
#include "widgets/widget_refresh.h"

namespace {
// The logout button's border repeats this gold as the text "#F4B019" in its style sheet, so a
// change has to be made in both places.
constexpr QRgb kBasicInfoGold = 0xFFF4B019u;
constexpr QRgb kBasicInfoBlue = 0xFF2992E4u;

QLabel *plainLabel(QWidget *parent, const QString &name, int pixelSize, bool bold = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Names and account numbers come from user data; plain text shows them literally even if they
    // contain markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// Sets three roles because widget kinds draw their text from different ones: labels from
// WindowText, line edits from Text, buttons from ButtonText. The palette is copied, changed and
// set back, so its other colours stay.
void setTextColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    w->setPalette(p);
}
} // namespace

BasicInfoPage::BasicInfoPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BasicInfoPage"));
    // The logic's ownership moves to registerTab; the page keeps a QPointer to it.
    m_logic = SettingHeadlineLogic::registerTab(this, std::make_unique<BasicInfoLogic>());
    // Without a main window the state pointer stays null, session() then gives null and the tab
    // shows empty values.
    if (auto *main = kit::Registry::instance().find<MainLogic>())
        m_logic->state().mainState = &main->state();
    setFixedHeight(kHeight);
    setAutoFillBackground(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 15, 0, 20);
    column->setSpacing(0);
    column->addWidget(new SettingSectionTitle("基本信息", this));
    column->addSpacing(16);

    // The account card.
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("accountCard"));
    // The margins of 10 above and below leave 56 for the 48 high logo and the two text lines.
    m_card->setFixedHeight(76);
    auto *card = new QHBoxLayout(m_card);
    card->setContentsMargins(16, 10, 16, 10);
    card->setSpacing(12);
    m_logo = new QLabel(m_card);
    m_logo->setFixedSize(48, 48);
    m_logo->setPixmap(ImageLoader::pixmap(QStringLiteral("assets/images/my_logo.png"), 48));
    card->addWidget(m_logo);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(8);
    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(6);
    m_name = plainLabel(m_card, QStringLiteral("realName"), 16, true);
    m_gender = new QLabel(m_card);
    m_gender->setObjectName(QStringLiteral("genderIcon"));
    m_gender->setFixedSize(16, 16);
    nameRow->addWidget(m_name);
    nameRow->addWidget(m_gender);
    nameRow->addStretch(1);
    lines->addLayout(nameRow);
    auto *idRow = new QHBoxLayout;
    idRow->setSpacing(0);
    m_userIdLabel = plainLabel(m_card, QStringLiteral("userIdLabel"), 13);
    m_userId = plainLabel(m_card, QStringLiteral("userId"), 13);
    m_accountLabel = plainLabel(m_card, QStringLiteral("accountNoLabel"), 13);
    m_accountNo = plainLabel(m_card, QStringLiteral("accountNo"), 13);
    idRow->addWidget(m_userIdLabel);
    idRow->addWidget(m_userId);
    idRow->addSpacing(30);
    idRow->addWidget(m_accountLabel);
    idRow->addWidget(m_accountNo);
    idRow->addStretch(1);
    lines->addLayout(idRow);
    // The stretch factor gives the text lines the width that the logo leaves.
    card->addLayout(lines, 1);
    // The column has no side margins, so this wrapper insets the card by 20, in line with the
    // contact rows.
    auto *cardBox = new QHBoxLayout;
    cardBox->setContentsMargins(20, 0, 20, 0);
    cardBox->addWidget(m_card);
    column->addLayout(cardBox);
    column->addSpacing(20);

    // The phone and e-mail rows.
    auto contactRow = [this, column](QLabel *&label, QLineEdit *&box, QPushButton *&modify,
                                     const QString &name) {
        // The references fill the page's own members, so one body builds both rows and
        // redrawContact can reach the parts later. The name sets the object names: "phone" gives
        // "phoneLabel", "phoneBox" and "modifyPhoneButton".
        auto *row = new QHBoxLayout;
        row->setContentsMargins(20, 0, 20, 0);
        row->setSpacing(10);
        label = plainLabel(this, name + QStringLiteral("Label"), 14);
        box = new QLineEdit(this);
        box->setObjectName(name + QStringLiteral("Box"));
        // The box is for display: with neither editing nor focus, a change has to go through the
        // dialog behind the button.
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setFixedSize(250, 26);
        modify = new QPushButton(this);
        modify->setObjectName(QStringLiteral("modify") + name.at(0).toUpper() + name.mid(1)
                              + QStringLiteral("Button"));
        modify->setFlat(true);
        modify->setCursor(Qt::PointingHandCursor);
        row->addWidget(label);
        row->addWidget(box);
        row->addWidget(modify);
        row->addStretch(1);
        column->addLayout(row);
    };
    contactRow(m_phoneLabel, m_phone, m_modifyPhone, QStringLiteral("phone"));
    column->addSpacing(14);
    contactRow(m_emailLabel, m_email, m_modifyEmail, QStringLiteral("email"));
    column->addStretch(1);

    m_logout = new QPushButton(this);
    m_logout->setObjectName(QStringLiteral("logoutButton"));
    m_logout->setFixedSize(150, 26);
    m_logout->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_logout, 0, Qt::AlignHCenter);

    // The logic is the context object of these connections, so they end with it and the captured
    // raw pointer is not used afterwards.
    BasicInfoLogic *logic = m_logic.data();
    connect(m_modifyPhone, &QPushButton::clicked, logic, [logic] { logic->modifyPhone(); });
    connect(m_modifyEmail, &QPushButton::clicked, logic, [logic] { logic->modifyEmail(); });
    connect(m_logout, &QPushButton::clicked, logic, [logic] { logic->loginOut(); });
    // Two bindings for two scopes: the named id redraws the contact rows, the empty id the whole
    // tab.
    logic->bind(QStringLiteral("basic_contact"), this, [this] { redrawContact(); });
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] {
        applyTheme();
        redraw();
    });
}

const MainState *BasicInfoPage::session() const
{
    // The session state only while the main window that holds it is still there.
    if (!m_logic)
        return nullptr;
    // The held pointer may be stale here, so it is compared and not followed. If the registry has
    // no MainLogic, or one whose state lies at another address, the result is null.
    MainState *held = m_logic->state().mainState;
    auto *main = kit::Registry::instance().find<MainLogic>();
    return main && &main->state() == held ? held : nullptr;
}

void BasicInfoPage::redraw()
{
    // The local variable hides the method of the same name, hence this->.
    const MainState *session = this->session();
    const std::optional<DBUser> user = session ? session->user : std::nullopt;
    m_name->setText(user ? user->realName.value_or(QString()) : QString());
    // The man icon also stands for no user at all.
    const bool man = !user || user->male.value_or(QString()) == QLatin1String("1");
    // For a user who is there, "1" gives the man icon, and any other value or an absent one the
    // woman icon.
    m_genderIconPath = man ? QStringLiteral("assets/images/my_icon_man.png")
                           : QStringLiteral("assets/images/my_icon_woman.png");
    m_gender->setPixmap(ImageLoader::pixmap(m_genderIconPath, 16));
    m_userIdLabel->setText(tr_("泰林号"));
    // Both the user and the id may be absent; the field then stays empty rather than showing 0.
    m_userId->setText(user && user->userId ? QString::number(*user->userId) : QString());
    m_accountLabel->setText(tr_("证券账号"));
    // The trade account is looked up apart from the user, so the number can be blank while the
    // name is shown.
    m_accountNo->setText(session && session->tradeAccount
                             ? session->tradeAccount->accountNo.value_or(QString())
                             : QString());
    // Both captions get the same width, so that the phone and e-mail boxes start at one edge.
    const int labelWidth = Messages::instance()->isEnglish() ? 50 : 40;
    m_phoneLabel->setText(tr_("手机"));
    m_phoneLabel->setFixedWidth(labelWidth);
    m_emailLabel->setText(tr_("邮箱"));
    m_emailLabel->setFixedWidth(labelWidth);
    m_modifyPhone->setText(tr_("修改"));
    m_modifyEmail->setText(tr_("修改"));
    m_logout->setText(tr_("退出登录"));
    // A full redraw includes the contact rows, so a plain update needs no second announcement for
    // them.
    redrawContact();
}

void BasicInfoPage::redrawContact()
{
    const MainState *session = this->session();
    const std::optional<DBUser> user = session ? session->user : std::nullopt;
    // Phone and e-mail are shown as the user row holds them, so any masking has to be in the data
    // already.
    m_phone->setText(user ? user->mobileNo.value_or(QString()) : QString());
    m_email->setText(user ? user->mailNo.value_or(QString()) : QString());
}

// Runs before redraw in the refresh callback and depends on no session data. The colours are read
// anew on each call, so the tab follows the theme in force.
void BasicInfoPage::applyTheme()
{
    const QxColorConfig colors;
    QPalette p = palette();
    p.setColor(QPalette::Window, colors.color01);
    p.setColor(QPalette::WindowText, colors.color02);
    setPalette(p);
    // The selector names the card by its object name; without it the border would also be drawn
    // around the labels inside. Renaming the card means changing it here too.
    m_card->setStyleSheet(
        QStringLiteral("#accountCard { border: 1px solid %1; border-radius: 6px; }")
            .arg(colors.color16.name()));
    // The user id and account number stay gold in every theme, while the labels below take the
    // theme's text colour.
    for (QLabel *gold : { m_userId, m_accountNo })
        setTextColor(gold, QColor::fromRgba(kBasicInfoGold));
    for (QLabel *text : { m_name, m_userIdLabel, m_accountLabel, m_phoneLabel, m_emailLabel })
        setTextColor(text, colors.color02);
    // The placeholders are filled in order: background, text, border.
    for (QLineEdit *box : { m_phone, m_email })
        box->setStyleSheet(
            QStringLiteral("QLineEdit { background: %1; color: %2; border: 1px solid"
                           " %3; border-radius: 2px; padding-left: 6px; }")
                .arg(colors.color05.name(), colors.color02.name(), colors.color16.name()));
    for (QPushButton *modify : { m_modifyPhone, m_modifyEmail })
        modify->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1;"
                                             " font-size: 14px; }")
                                  .arg(QColor::fromRgba(kBasicInfoBlue).name()));
    // Background and border are fixed here; the text colour alone follows the theme.
    m_logout->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1;"
                                           " border: 1px solid #F4B019; border-radius: 2px;"
                                           " font-size: 14px; }")
                                .arg(colors.color02.name()));
}
