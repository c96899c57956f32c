/*
 * Builds the account safety tab and keeps its widgets in step with the state held by
 * AccountSafetyLogic. The constructor registers the logic and then picks, by login type, either a
 * placeholder view or the safety view; the buttons are connected and the redraw is bound for the
 * safety view alone. A click goes to the logic, which changes its state and calls update(), and
 * that leads back to redraw. The labels carry their captions as untranslated keys, so a redraw can
 * translate them afresh, while applyTheme deals with the colours.
 */
#include "kit/drag_scroll.h"
#include "pages/setting/account_safety_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/setting/setting_headline_logic.h"
#include "pages/setting/setting_section_title.h"
#include "pages/setting/un_login_account_page.h"
#include "pages/setting/unopen_account_page.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/dialog_panel.h"
#include "widgets/image_loader.h"
#include "widgets/thin_scroll_bar.h"
#include "widgets/widget_refresh.h"

namespace {
// Alpha comes first: FF is opaque, then red 29, green 92 and blue E4. applyTheme passes it on
// through name(), which gives "#2992e4" without the alpha.
constexpr QRgb kAccountSafetyBlue = 0xFF2992E4u;

QLabel *textLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    // Keeps a translated caption from being read as markup.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // The same 14 that redraw hands to DialogPanel::captionWidth; change the two together, or the
    // caption column no longer fits its text.
    font.setPixelSize(14);
    label->setFont(font);
    return label;
}

// Draws a state and decides nothing: the button is not checkable, so a click alone leaves the
// picture as it is until the logic's state has changed and redraw comes by. The two properties let
// the shown state be read back from the button, which an icon does not allow.
void showSwitch(QPushButton *button, bool on)
{
    const QString picture = on ? AccountSafetyPage::kSwitchOn : AccountSafetyPage::kSwitchOff;
    button->setProperty("on", on);
    button->setProperty("picture", picture);
    button->setIcon(QIcon(ImageLoader::pixmap(picture, 38)));
    button->setIconSize(QSize(38, 23));
}
} // namespace

AccountSafetyPage::AccountSafetyPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AccountSafetyPage"));
    // Ownership of the logic moves to registerTab. The page keeps a QPointer, which turns null
    // once the logic is destroyed.
    m_logic = SettingHeadlineLogic::registerTab(this, std::make_unique<AccountSafetyLogic>());
    auto *main = kit::Registry::instance().find<MainLogic>();
    // Without a main window the state pointer stays null and the login type below counts as 0,
    // which ends in the view for an unopened account.
    if (main)
        m_logic->state().mainState = &main->state();
    setFixedHeight(kHeight);

    // The view follows the session's account state as it is at this drawing.
    const int loginType = main ? main->state().loginType : 0;
    // Login type 2 goes on to the safety view, 1 shows UnLoginAccountPage, and any other value, 0
    // included, shows UnopenAccountPage. After the early return the safety widgets stay null and
    // nothing is bound to redraw, so code that touches them has to check m_emptyView first.
    if (loginType != 2) {
        auto *box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        // The cast gives both branches the common type QWidget *; two unrelated page pointers
        // would not compile in one conditional.
        m_emptyView = loginType == 1 ? static_cast<QWidget *>(new UnLoginAccountPage(this))
                                     : new UnopenAccountPage(this);
        box->addWidget(m_emptyView);
        return;
    }
    buildSafetyView();
}

// Adds one caption, box and button line to the column and returns the button for the caller to
// connect. The parts are also entered in m_labels, m_boxes and m_blueButtons, through which redraw
// and applyTheme reach them later; a part left out would keep no text or no colour.
QPushButton *AccountSafetyPage::passwordRow(QVBoxLayout *column, const char *label,
                                            const QString &name)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(20, 0, 0, 0);
    row->setSpacing(0);
    QLabel *text = textLabel(this, name + QStringLiteral("Label"));
    // The literal is UTF-8, hence the explicit conversion; redraw looks the translation up by this
    // key.
    text->setProperty("key", QString::fromUtf8(label));
    m_labels.append(text);
    // Eight fixed asterisks: they tell nothing of the password or its length.
    auto *box = new QLabel(QStringLiteral("********"), this);
    box->setObjectName(name + QStringLiteral("Box"));
    box->setFixedSize(220, 26);
    m_boxes.append(box);
    auto *modify = new QPushButton(this);
    // Raises the first letter of the name: "tradePwd" becomes "modifyTradePwdButton".
    modify->setObjectName(QStringLiteral("modify") + name.at(0).toUpper() + name.mid(1)
                          + QStringLiteral("Button"));
    modify->setFlat(true);
    modify->setMinimumSize(50, 32);
    modify->setCursor(Qt::PointingHandCursor);
    m_blueButtons.append(modify);
    row->addWidget(text);
    row->addWidget(box);
    row->addSpacing(10);
    row->addWidget(modify);
    row->addStretch(1);
    column->addLayout(row);
    return modify;
}

// Adds one switch line and returns the switch; the label comes back through the reference so that
// the caller can give it its key. The line sits in a widget of its own, not in a bare layout,
// because a widget can be hidden as a whole.
QPushButton *AccountSafetyPage::permissionRow(QVBoxLayout *column, const QString &name,
                                              QLabel *&label)
{
    auto *holder = new QWidget(this);
    holder->setObjectName(name + QStringLiteral("Row"));
    holder->setFixedWidth(400);
    auto *row = new QHBoxLayout(holder);
    // With a width of 400 and 30 at the right, the 38 wide switch spans 332 to 370 on either line,
    // whatever the caption's length.
    row->setContentsMargins(20, 0, 30, 0);
    row->setSpacing(0);
    label = textLabel(holder, name + QStringLiteral("Label"));
    m_labels.append(label);
    auto *button = new QPushButton(holder);
    button->setObjectName(name + QStringLiteral("Switch"));
    button->setFlat(true);
    button->setFixedSize(38, 23);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(button);
    column->addWidget(holder);
    return button;
}

void AccountSafetyPage::buildSafetyView()
{
    // Lets the page paint the Window colour that applyTheme puts in its palette.
    setAutoFillBackground(true);
    // The three sections with their gaps are taller than the panel: they scroll inside it, so
    // that the account closing at the foot can always be reached whole.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    kit::DragScroll::enable(scroll);
    scroll->setObjectName(QStringLiteral("accountSafetyScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow to the viewport's size, so the column spans the width; the vertical
    // bar appears once the content's minimum height exceeds the view.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_scroll = scroll;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("accountSafetyContent"));
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    // Room under the account closing, so that its button stands clear of the panel's foot.
    column->setContentsMargins(0, 15, 0, 16);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(new SettingSectionTitle("账户安全", this));
    column->addSpacing(20);
    QPushButton *trade = passwordRow(column, "交易密码", QStringLiteral("tradePwd"));
    column->addSpacing(20);
    QPushButton *login = passwordRow(column, "登录密码", QStringLiteral("loginPwd"));
    column->addSpacing(20);
    column->addWidget(new SettingSectionTitle("权限设置", this));
    column->addSpacing(20);
    m_grantSwitch = permissionRow(column, QStringLiteral("grant"), m_grantLabel);
    // The switch's parent is the line's holder, which redraw shows or hides.
    m_grantRow = m_grantSwitch->parentWidget();
    m_grantLabel->setProperty("key", QStringLiteral("授权自动登录交易账户"));
    column->addSpacing(20);
    m_algorithmSwitch = permissionRow(column, QStringLiteral("algorithm"), m_algorithmLabel);
    m_algorithmLabel->setProperty("key", QStringLiteral("算法交易"));
    column->addSpacing(20);

    // The account closing: only where the user may close the account.
    m_closeSection = new QWidget(this);
    m_closeSection->setObjectName(QStringLiteral("closeAccountSection"));
    auto *section = new QVBoxLayout(m_closeSection);
    section->setContentsMargins(0, 0, 0, 0);
    section->setSpacing(0);
    section->addWidget(new SettingSectionTitle("注销账户", m_closeSection));
    section->addSpacing(20);
    auto *closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(20, 0, 0, 0);
    closeRow->setSpacing(0);
    m_closeButton = new QPushButton(m_closeSection);
    m_closeButton->setObjectName(QStringLiteral("closeAccountButton"));
    m_closeButton->setFlat(true);
    m_closeButton->setMinimumSize(50, 32);
    m_closeButton->setCursor(Qt::PointingHandCursor);
    // Joins the list for its colour; redraw skips it when it writes "修改" on the others.
    m_blueButtons.append(m_closeButton);
    m_closeTip = new QLabel(m_closeSection);
    m_closeTip->setObjectName(QStringLiteral("closeAccountTip"));
    // 21 wide; as high as the 21-px glyph's line, so that the icon is not cut.
    m_closeTip->setFixedWidth(21);
    m_closeTip->setAlignment(Qt::AlignCenter);
    m_closeTip->setPixmap(
        ImageLoader::pixmap(QStringLiteral("assets/images/setup_icon_tip.png"), 21));
    m_closeTip->setStyleSheet(QStringLiteral("QToolTip { padding: 5px; }"));
    closeRow->addWidget(m_closeButton);
    closeRow->addSpacing(20);
    closeRow->addWidget(m_closeTip);
    closeRow->addStretch(1);
    section->addLayout(closeRow);
    column->addWidget(m_closeSection);
    column->addStretch(1);
    // Comes after the content has its layout, as QScrollArea requires, and hands the content over
    // to the scroll area.
    scroll->setWidget(content);
    outer->addWidget(scroll);

    // The logic is also the context object of the connections below, so they end with it and the
    // raw pointer in the lambdas is not used afterwards.
    AccountSafetyLogic *logic = m_logic.data();
    connect(trade, &QPushButton::clicked, logic, [logic] { logic->modifyTradePwd(); });
    connect(login, &QPushButton::clicked, logic, [logic] { logic->modifyLoginPwd(); });
    // Passes the grant in force, not the wanted one: with true the dialog revokes, and its
    // callback then sets the state to false.
    connect(m_grantSwitch, &QPushButton::clicked, logic,
            [logic] { logic->authorizedAction(logic->state().grantLoginState.value_or(false)); });
    connect(m_algorithmSwitch, &QPushButton::clicked, logic, [logic] { logic->algoSwitch(); });
    connect(m_closeButton, &QPushButton::clicked, logic, [logic] { logic->offAccount(); });
    // The empty id goes with the logic's update() calls, which name none.
    logic->bind(QString(), this, [this] { redraw(); });
    WidgetRefresh::attach(this, [this] {
        applyTheme();
        redraw();
    });
}

void AccountSafetyPage::redraw()
{
    // On a placeholder view none of the widgets used below exist.
    if (!m_logic || m_emptyView)
        return;
    const AccountSafetyState &s = m_logic->state();
    // One width for both password captions lines up the boxes behind them; English passes 110
    // instead of 70.
    const int labelWidth = DialogPanel::captionWidth({ "交易密码", "登录密码" }, 14,
                                                     Messages::instance()->isEnglish() ? 110 : 70);
    for (QLabel *label : std::as_const(m_labels)) {
        label->setText(tr_(label->property("key").toString()));
        // The two switch captions keep their natural width, as the stretch behind them already
        // places the switch.
        if (label != m_grantLabel && label != m_algorithmLabel)
            label->setFixedWidth(labelWidth);
    }
    for (QPushButton *modify : std::as_const(m_blueButtons))
        if (modify != m_closeButton)
            modify->setText(tr_("修改"));
    m_closeButton->setText(tr_("账户注销"));
    m_closeTip->setToolTip(
        QStringList { tr_("注销提示1"), tr_("注销提示2"), tr_("注销提示3") }.join(
            QLatin1Char('\n')));
    // The automatic-login row waits for the stored user.
    m_grantRow->setVisible(s.grantLoginState.has_value());
    // While the stored user is unread the row is hidden, so the false drawn here is not seen.
    showSwitch(m_grantSwitch, s.grantLoginState.value_or(false));
    showSwitch(m_algorithmSwitch, s.algorithmOn);
    m_closeSection->setVisible(s.canCloseAccount);
}

// Reads the colours anew on each call. It needs the widgets of the safety view, which is why
// buildSafetyView attaches it and the placeholder path does not.
void AccountSafetyPage::applyTheme()
{
    const QxColorConfig colors;
    ThinScrollBar::style(m_scroll->verticalScrollBar());
    QPalette p = palette();
    p.setColor(QPalette::Window, colors.color01);
    p.setColor(QPalette::WindowText, colors.color02);
    setPalette(p);
    for (QLabel *label : std::as_const(m_labels))
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colors.color02.name()));
    for (QLabel *box : std::as_const(m_boxes))
        box->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid"
                           " %3; border-radius: 2px; padding: 0 6px; }")
                .arg(colors.color05.name(), colors.color02.name(), colors.color16.name()));
    // This list includes the account closing button, so all blue buttons get their colour and font
    // size here.
    for (QPushButton *button : std::as_const(m_blueButtons))
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 2px;"
                                             " color: %1; font-size: 14px; }")
                                  .arg(QColor::fromRgba(kAccountSafetyBlue).name()));
}
