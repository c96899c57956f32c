/*
 * Asks for the trade password and sends its digest to grant or revoke the automatic trade-account
 * login. The confirm button runs changeAuthorization, which checks the input and takes the
 * direction from the grant in force; request then sends it and handles both outcomes. An accepted
 * change is stored in the user row, closes the dialog and is reported to the caller, while a
 * failed one leaves the dialog open for another try. The reply may come after the dialog has gone,
 * so the handlers hold it through a QPointer.
 */
#include "pages/setting/authorize_trade_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "common/color/qx_color_config.h"
#include "kit/overlay.h"
#include "pages/login/forget_pwd_form.h"
#include "pages/login/forget_pwd_text_field.h"
#include "services/api/setting_api.h"
#include "utils/common/qx_utils.h"
#include "utils/database/db_manager.h"
#include "utils/translation/messages.h"
#include "utils/translation/translate.h"
#include "widgets/base_dialog_title_bar.h"
#include "widgets/raised_button.h"
#include "widgets/widget_refresh.h"

namespace {
constexpr int kAuthorizeTradeWidth = 360;
constexpr int kAuthorizeTradeHeight = 220;

// Stores the new grant in the user row once the server accepted it (not waited for).
void storeGrant(bool granted)
{
    DBManager *db = DBManager::getInstance();
    // No context object: the row is to be written even if the dialog closes meanwhile.
    DBManager::onGui(db->getUser(), nullptr, [db, granted](DBUser user) {
        // Without a stored user there is no row to carry the grant.
        if (user.isEmpty())
            return;
        // 1 stands for granted and 2 for not granted; AccountSafetyLogic::applyUser takes 1 alone
        // as on.
        user.grantLoginState = granted ? 1 : 2;
        db->saveUserByDBUser(user);
    });
}
} // namespace

AuthorizeTradePage::AuthorizeTradePage(bool authorized, std::function<void(bool)> onResult,
                                       QWidget *parent)
    : QWidget(parent)
    , m_authorized(authorized)
    , m_onResult(std::move(onResult))
{
    setObjectName(QStringLiteral("authorizeTradePage"));
    QVBoxLayout *column = ForgetPwdForm::column(
        this, kAuthorizeTradeWidth, kAuthorizeTradeHeight, tr_("调整授权"),
        [this] {
            // Empties the field before the dialog is dismissed, as the success path does too.
            m_password->clear();
            kit::Overlay::dismiss(this);
        },
        &m_titleBar);
    column->addSpacing(10); // 30 below the head in all
    QHBoxLayout *layout = nullptr;
    QWidget *row = ForgetPwdForm::row(this, "交易密码", &layout);
    auto *field = new ForgetPwdTextField("请输入交易密码", true, row);
    field->setObjectName(QStringLiteral("passwordField"));
    field->setFixedHeight(26);
    layout->addWidget(field, 1);
    m_password = field;
    column->addWidget(row);
    column->addStretch(1);
    m_confirm = new RaisedButton("确认调整授权", this);
    m_confirm->setObjectName(QStringLiteral("confirmButton"));
    m_confirm->setMinimumSize(104, 34);
    column->addWidget(m_confirm, 0, Qt::AlignHCenter);
    column->addSpacing(24);
    connect(m_confirm, &QPushButton::clicked, this, &AuthorizeTradePage::changeAuthorization);
    WidgetRefresh::attach(this, [this] { applyTheme(); });
}

AuthorizeTradePage *AuthorizeTradePage::open(bool authorized, std::function<void(bool)> onResult)
{
    auto *page = new AuthorizeTradePage(authorized, std::move(onResult));
    // Enter in the password submits it, Esc closes the dialog.
    ForgetPwdForm::open(page, page->m_confirm);
    return page;
}

void AuthorizeTradePage::changeAuthorization()
{
    // A second click while a request is on its way sends nothing.
    if (m_pending)
        return;
    if (m_password->text().isEmpty()) {
        kit::toast(tr_("请输入交易密码"));
        return;
    }
    // The dialog does the opposite of the grant in force: true leads to request(false), false to
    // request(true).
    if (m_authorized)
        revokeLoginAuthorization();
    else
        loginAuthorization();
}

void AuthorizeTradePage::loginAuthorization() { request(true); }

void AuthorizeTradePage::revokeLoginAuthorization() { request(false); }

void AuthorizeTradePage::request(bool grant)
{
    ReqLoginAuthorization request;
    request.pwd = QxUtils::stringMD5(m_password->text());
    // Set before sending and cleared on failure only, since success closes the dialog.
    m_pending = true;
    QPointer<AuthorizeTradePage> self(this);
    // The callback is copied into the handler because m_onResult dies with the dialog.
    auto succeeded = [self, grant, onResult = m_onResult](const QJsonObject &) {
        storeGrant(grant);
        kit::toast(grant ? tr_("设置授权成功") : tr_("解除授权成功"));
        if (self) {
            self->m_password->clear();
            kit::Overlay::dismiss(self);
        }
        // Called even when the dialog has gone; calling an empty std::function would throw.
        if (onResult)
            onResult(grant);
    };
    auto failed = [self](const BaseResponse &reply) {
        kit::toast(reply.msg);
        if (self)
            self->m_pending = false;
    };
    if (grant)
        SettingApi::loginAuthorization(request, succeeded, failed);
    else
        SettingApi::revokeLoginAuthorization(request, succeeded, failed);
}

void AuthorizeTradePage::applyTheme()
{
    const QxColorConfig colors;
    // Kept for paintEvent, which the update() at the end brings about.
    m_background = colors.color01;
    m_titleBar->setTitle(tr_("调整授权"));
    m_confirm->setColors(colors.color42, QColor::fromRgba(0xFF222222u));
    // The field box is wider where the label is (other locales).
    const bool chinese = Messages::instance()->currentLocale() == QStringLiteral("zh_CN");
    m_password->setFixedWidth(chinese ? 220 : 240);
    update();
}

void AuthorizeTradePage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_background);
}
