/*
 * Lays out the login window and swaps the page on its right side to follow the controller's step.
 * The controller changes the step and calls update(); the bindings made in build() then run
 * showStep(), which replaces the old page. The title bar lies outside the layout, so it is sized
 * and raised by hand.
 */
#include "pages/login/login_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

#include "common/config/deployment_settings.h"
#include "pages/login/forget_login_pwd_page.h"
#include "pages/login/forget_trade_pwd_page.h"
#include "pages/login/qx_account_login_page.h"
#include "pages/login/qx_email_login_page.h"
#include "pages/login/qx_email_quick_login_page.h"
#include "pages/main/login_window_buttons.h"
#include "utils/common/app_tool.h"
#include "widgets/image_loader.h"

LoginPage::LoginPage(QWidget *parent)
    : LoginPage(std::make_unique<LoginLogic>(), parent)
{ }

LoginPage::LoginPage(std::unique_ptr<LoginLogic> logic, QWidget *parent)
    : QWidget(parent)
    , m_logic(this, std::move(logic))
{
    setObjectName(QStringLiteral("LoginPage"));
    // onReady() returns early without a view, so the window would not get its login size.
    m_logic->setView(this);
    build();
}

void LoginPage::build()
{
    // One light look whatever the theme.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0xFF222222));
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QColor(0xFF222222));
    setPalette(pal);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("loginPicture"));
    const QPixmap background = ImageLoader::pixmap(QStringLiteral("assets/images/login_bg@2x.png"));
    // A missing picture is replaced by a gradient of fixed width, so the window keeps its
    // two-column shape.
    if (background.isNull()) {
        picture->setFixedWidth(260);
        picture->setStyleSheet(
            QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #F8E4B9, "
                           "stop:1 #F2BE49);"));
    } else {
        picture->setPixmap(background);
        // Uses the logical size: a picture 520 pixels wide with a ratio of 2 takes up 260.
        picture->setFixedSize(background.deviceIndependentSize().toSize());
    }
    row->addWidget(picture);
    m_stepHost = new QWidget(this);
    auto *hostLayout = new QVBoxLayout(m_stepHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_stepHost, 1);

    m_titleBar = new LoginWindowButtons(this);
    m_titleBar->raise();

    m_logic->bind(QStringLiteral("step"), this, [this] { showStep(); });
    // The controller announces step changes with a plain update() that names no id. Running
    // showStep() more than once does no harm, as it ignores an unchanged step.
    m_logic->bind(QString(), this, [this] { showStep(); });
    showStep();
}

void LoginPage::showStep()
{
    const int step = m_logic->state().step;
    // m_shownStep starts at -1, so the first call always gets through.
    if (step == m_shownStep)
        return;
    m_shownStep = step;
    if (m_stepPage) {
        m_stepPage->hide();
        // The change may come from a handler inside the old page, so the page is hidden now and
        // destroyed later.
        m_stepPage->deleteLater();
    }
    QWidget *page = nullptr;
    if (step == 1)
        page = new QxEmailLoginPage(m_stepHost);
    else if (step == 2)
        page = new QxAccountLoginPage(m_stepHost);
    else if (step != 0)
        page = new QxEmailQuickLoginPage(m_stepHost);
    m_stepPage = page;
    if (page) {
        m_stepHost->layout()->addWidget(page);
        page->show();
    }
    m_titleBar->raise();
}

void LoginPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_titleBar->setGeometry(0, 0, width(), m_titleBar->height());
    m_titleBar->raise();
}

void LoginPage::openAccountPage()
{
    const QString address = openAccountUrl();
    // With no address configured the button does nothing.
    if (!address.isEmpty())
        AppTool().launchInWebViewOrVC(address);
}

QString LoginPage::openAccountUrl() { return DeploymentSettings::current().openAccountUrl; }

void LoginPage::openForgetLoginPwd() { ForgetLoginPwdPage::open(); }

void LoginPage::openForgetTradePwd() { ForgetTradePwdPage::open(); }
