/*
 * Builds the quick-login step, which greets a known user by e-mail address and asks for no input.
 * The login and change-address buttons call LoginLogic, while opening an account goes directly to
 * LoginPage. The greeting is the one part that changes after the build, and it is written again
 * from the state whenever one of its two bindings runs.
 */
#include "pages/login/qx_email_quick_login_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/registry.h"
#include "pages/login/login_button.h"
#include "pages/login/login_logic.h"
#include "pages/login/login_page.h"
#include "pages/login/login_page_shell.h"
#include "utils/translation/translate.h"

namespace {

// Gives the two secondary actions the same size and look, so they stay less prominent than the
// login button.
QPushButton *outlinedButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFixedSize(220, 30);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: #FFFFFF; color: #555555; border: 1px solid #B9B9B9;"
        " border-radius: 2px; font-size: 14px; }"
        "QPushButton:hover { border-color: #F2BE49; color: #E8B135; }"));
    return button;
}

} // namespace

QxEmailQuickLoginPage::QxEmailQuickLoginPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QxEmailQuickLoginPage"));
    m_logic = kit::Registry::instance().find<LoginLogic>();
    // Checked in debug builds only, so the logic must be registered before this page is created.
    Q_ASSERT(m_logic);
    m_state = &m_logic->state();
    buildEmailQuickLogin();
}

void QxEmailQuickLoginPage::buildEmailQuickLogin()
{
    QWidget *columnHost = nullptr;
    QVBoxLayout *column = LoginPageShell::build(this, tr_("邮箱快速登录"), 14, &columnHost);

    m_greeting = new QLabel(columnHost);
    m_greeting->setObjectName(QStringLiteral("quickLoginGreeting"));
    // The address comes from the store: shown as it is, never as markup.
    m_greeting->setTextFormat(Qt::PlainText);
    m_greeting->setWordWrap(true);
    // With the width fixed, a long greeting wraps and grows downwards instead of widening the
    // column.
    m_greeting->setFixedWidth(220);
    m_greeting->setStyleSheet(QStringLiteral("color: #555555; font-size: 13px;"));
    column->addWidget(m_greeting);
    column->addSpacing(10);

    m_loginButton = new LoginButton(tr_("登录"), columnHost);
    connect(m_loginButton, &QPushButton::clicked, this, [this] { m_logic->getUserInfo(); });
    column->addWidget(m_loginButton);

    m_changeEmail = outlinedButton(tr_("切换邮箱"), columnHost);
    m_changeEmail->setObjectName(QStringLiteral("changeEmailButton"));
    connect(m_changeEmail, &QPushButton::clicked, this, [this] { m_logic->changeEmail(); });
    column->addWidget(m_changeEmail);

    m_openAccount = outlinedButton(tr_("极速开户"), columnHost);
    m_openAccount->setObjectName(QStringLiteral("openAccountButton"));
    connect(m_openAccount, &QPushButton::clicked, this, [] { LoginPage::openAccountPage(); });
    column->addWidget(m_openAccount);
    column->addStretch(1);

    // Reads the address each time it runs, so one function serves the first display and both
    // bindings.
    const auto greet
        = [this] { m_greeting->setText(tr_("尊敬的客户", { m_state->quickLoginEmail })); };
    greet();
    m_logic->bind(QStringLiteral("quickLoginEmail"), this, greet);
    m_logic->bind(QString(), this, greet);
}
