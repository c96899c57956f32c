/*
 * Drives the login from the first page to the route "/main" by changing m_state and calling
 * update(), which tells the bound views to refresh. Step 1 is the e-mail page, step 2 the
 * trade-account page and step 3 the quick login. An e-mail login saves the user and then goes to
 * the main page, logs the trade account in automatically or shows step 2; both trade-account
 * logins end in startSession(). Server replies arrive later, so callbacks that touch the
 * controller hold a QPointer and give up once it is gone. Each picture captcha is made and
 * compared locally, before a request is sent.
 */
#include "pages/login/login_logic.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QWidget>

#include "common/config/services_config.h"
#include "dialog/update/update_front_page.h"
#include "kit/overlay.h"
#include "kit/router.h"
#include "kit/window_geometry.h"
#include "services/api/common_api.h"
#include "services/api/login_api.h"
#include "services/api/setting_api.h"
#include "services/api/version_api.h"
#include "services/bean/resp_account_login.h"
#include "services/bean/version_result_data.h"
#include "utils/common/qx_utils.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/translate.h"

namespace {

// getImageCaptcha() picks from this string by index, so its order decides which letter a fixed
// random source yields.
const QString kLetters = QStringLiteral("qwertyuiopasdfghjklzxcvbnm");

} // namespace

// The address check of the code request; the e-mail login applies QxUtils::isEmail instead.
bool LoginLogic::isCodeRequestAddress(const QString &email)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(
            R"((([^<>()[\]\\.,;:\s@"]+(\.[^<>()[\]\\.,;:\s@"]+)*)|(".+"))@((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,})))")),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(email).hasMatch();
}

namespace {

BtnInfo bottomButton(const char *title, const char *value, const char *icon)
{
    BtnInfo info;
    info.title = tr_(title);
    info.value = QString::fromLatin1(value);
    info.image = QStringLiteral("assets/images/") + QString::fromLatin1(icon);
    info.imageWidth = 24;
    info.alignment = Qt::AlignCenter;
    return info;
}

} // namespace

// The line edits have no parent and belong to the unique pointers, so their text outlives the step
// pages. changeLoginBtn copies passwordLoginBtn, and members are initialised in declaration order,
// so it has to be declared after that button.
LoginState::LoginState()
    : emailController(std::make_unique<QLineEdit>())
    , emailCaptchaController(std::make_unique<QLineEdit>())
    , passwordController(std::make_unique<QLineEdit>())
    , imageCaptchaController(std::make_unique<QLineEdit>())
    , accountController(std::make_unique<QLineEdit>())
    , accountPwdController(std::make_unique<QLineEdit>())
    , accountCaptchaController(std::make_unique<QLineEdit>())
    , openAccountBtn(bottomButton("极速开户", "openAccount", "login_icon_openanaccount@2x.png"))
    , passwordLoginBtn(bottomButton("密码登录", "passwordLogin", "login_icon_passwordlogin@2x.png"))
    , captchaLoginBtn(
          bottomButton("验证码登录", "captchaLogin", "login_icon_verificationcode@2x.png"))
    , forgetPasswordBtn(
          bottomButton("忘记密码", "forgetPassword", "login_icon_forgetthepassword@2x.png"))
    , changeLoginBtn(passwordLoginBtn)
{ }

LoginLogic::LoginLogic(QObject *parent)
    : kit::Logic(parent)
    , m_random([](int bound) { return int(QRandomGenerator::global()->bounded(bound)); })
{
    // Keeps a button's enabled flag in step with whether its inputs are all filled, while the
    // window shows the login type the inputs belong to (any type when `loginType` is 0).
    const auto enableWhenFilled = [this](bool LoginState::*enable, const QString &id,
                                         int loginType) {
        // Both e-mail watchers share the address and picture fields and write the same flag, so
        // the one for the inactive type must stay silent. With type 1 shown and the password
        // empty, the type 2 watcher would otherwise switch off a button whose own inputs are all
        // filled. Comparing with the old value avoids needless updates.
        return [this, enable, id, loginType](bool filled) {
            if ((loginType == 0 || m_state.loginType == loginType) && m_state.*enable != filled) {
                m_state.*enable = filled;
                update({ id });
            }
        };
    };
    const QString emailEnable = QStringLiteral("emailLoginEnable");
    LoginState &s = m_state;
    s.captchaLoginChange = std::make_unique<QxTextFieldChange>(
        QList<QLineEdit *> { s.emailController.get(), s.emailCaptchaController.get(),
                             s.imageCaptchaController.get() },
        enableWhenFilled(&LoginState::emailLoginEnable, emailEnable, 1));
    s.passwordLoginChange = std::make_unique<QxTextFieldChange>(
        QList<QLineEdit *> { s.emailController.get(), s.passwordController.get(),
                             s.imageCaptchaController.get() },
        enableWhenFilled(&LoginState::emailLoginEnable, emailEnable, 2));
    // This flag has a single watcher, so it passes 0 and is not tied to the login type.
    s.accountLoginChange = std::make_unique<QxTextFieldChange>(
        QList<QLineEdit *> { s.accountController.get(), s.accountPwdController.get(),
                             s.accountCaptchaController.get() },
        enableWhenFilled(&LoginState::accountLoginEnable, QStringLiteral("accountLoginEnable"), 0));
}

LoginLogic::~LoginLogic() = default;

void LoginLogic::onInit()
{
    getVersionData();
    initValue();
    // On this event the window returns to the e-mail page with a new picture code. A loading
    // indicator is dismissed if one is showing; otherwise the top overlay is closed.
    listen<EventLoginOutRefresh>(eventbus(), [this](const EventLoginOutRefresh &) {
        if (auto *overlay = kit::Overlay::instance()) {
            if (overlay->isLoading())
                overlay->dismissLoading();
            else
                overlay->closeTop();
        }
        m_state.step = 1;
        m_state.emailImageCode = getImageCaptcha();
        update();
    });
}

void LoginLogic::onReady()
{
    if (!m_view)
        return;
    QWidget *window = m_view->window();
    // A maximised or full-screen window is first put back to normal, because the fixed login size
    // is meant for a normal window.
    if (window->isMaximized() || window->isFullScreen())
        window->showNormal();
    kit::resizeCentred(window, QSize(kWindowWidth, kWindowHeight));
}

void LoginLogic::onClose() { cancelSubscriptions(); }

void LoginLogic::initValue()
{
    // Any stored value other than 2 falls back to 1, so the rest of the class deals with two login
    // types. This has to come before refillEmailField(), which picks its preference by type.
    m_state.loginType = SharedPrefs::getInt(PrefKeys::loginType, 1) == 2 ? 2 : 1;
    m_state.isRemember = SharedPrefs::getBool(PrefKeys::rememberAccount, false);
    refillEmailField();
    // The button offers the type that is not in use: password login while type 1 is shown, code
    // login while type 2 is.
    m_state.changeLoginBtn
        = m_state.loginType == 1 ? m_state.passwordLoginBtn : m_state.captchaLoginBtn;
    // Quick login resumes the remembered session: only when its token came back from the
    // credential store (without one, a restart always needs the e-mail page).
    if (DBManager::getInstance()->isEmailLogin() && !Prefs::token().isEmpty()) {
        m_state.step = 3;
        m_state.quickLoginEmail = SharedPrefs::getString(PrefKeys::loginEmailX, QString());
    } else {
        m_state.emailImageCode = getImageCaptcha();
        m_state.step = 1;
    }
    update();
}

void LoginLogic::refillEmailField()
{
    // Each type has its own remembered text: type 1 refills the address the server returned, type
    // 2 the text the user typed. emailLogin() writes both, and only while isRemember is set. With
    // nothing stored the field becomes empty.
    const QString &key = m_state.loginType == 1 ? PrefKeys::loginEmail : PrefKeys::loginAccount;
    m_state.emailController->setText(SharedPrefs::getString(key, QString()));
}

QString LoginLogic::getImageCaptcha()
{
    QString code;
    for (int i = 0; i < 4; ++i) {
        // Every character takes two draws, first letter or digit, then which one. A source
        // returning 0, 0 gives "q", the first entry of kLetters, and one returning 1, 5 gives "5".
        // Tests that script the source must supply eight draws per code.
        if (m_random(2) == 0)
            code += kLetters.at(m_random(int(kLetters.size())));
        else
            code += QChar(u'0' + m_random(9));
    }
    return code;
}

namespace {

// The picture draws every character in its own size and weight, so a reader cannot tell a
// small "0" from an "o", nor "1" from "l" or "i": each such group reads as one character.
QString foldLookAlikes(const QString &text)
{
    // Lower-casing comes first so that capitals fold too: "Lo1k" and "i0lk" both become "101k" and
    // therefore match.
    QString folded = text.toLower();
    for (QChar &c : folded) {
        if (c == u'o')
            c = u'0';
        else if (c == u'l' || c == u'i')
            c = u'1';
    }
    return folded;
}

} // namespace

bool LoginLogic::captchaMatches(const QString &answer, const QString &code)
{
    // An empty code matches nothing; otherwise an empty answer would pass before any picture code
    // had been made.
    return !code.isEmpty() && foldLookAlikes(answer) == foldLookAlikes(code);
}

void LoginLogic::setRandomSource(RandomSource source)
{
    // An empty function is ignored and the current source stays, since calling an empty
    // std::function throws.
    if (source)
        m_random = std::move(source);
}

void LoginLogic::changeImageCaptcha()
{
    m_state.emailImageCode = getImageCaptcha();
    update({ QStringLiteral("emailImageCode") });
}

void LoginLogic::changeAccountImageCaptcha()
{
    m_state.accountImageCode = getImageCaptcha();
    update({ QStringLiteral("accountImageCode") });
}

void LoginLogic::changeLoginType()
{
    LoginState &s = m_state;
    if (s.loginType == 1) {
        s.loginType = 2;
        s.changeLoginBtn = s.captchaLoginBtn;
        // The watcher of the type being entered was ignored while the other type was shown, so the
        // flag may be out of date and is worked out afresh from that type's three fields. The
        // password takes the place of the e-mailed code; the address and picture fields are common
        // to both.
        s.emailLoginEnable
            = QxTextFieldChange::allFilled({ s.emailController.get(), s.passwordController.get(),
                                             s.imageCaptchaController.get() });
    } else {
        s.loginType = 1;
        s.changeLoginBtn = s.passwordLoginBtn;
        s.emailLoginEnable = QxTextFieldChange::allFilled({ s.emailController.get(),
                                                            s.emailCaptchaController.get(),
                                                            s.imageCaptchaController.get() });
    }
    // Needs the new loginType, which selects the stored text. The picture code is left as it is,
    // so an answer already typed stays valid across the switch.
    refillEmailField();
    if (!s.emailHasFocus)
        s.emailError = false;
    emit emailFocusRequested();
    update();
}

void LoginLogic::rememberAccount(bool value)
{
    m_state.isRemember = value;
    // Stored at once, without waiting for a login; the address itself is written later, when an
    // e-mail login succeeds.
    SharedPrefs::set(PrefKeys::rememberAccount, value);
    update({ QStringLiteral("isRemember") });
}

void LoginLogic::passwordSee()
{
    m_state.passwordHidden = !m_state.passwordHidden;
    update({ QStringLiteral("passwordHidden") });
}

void LoginLogic::accountPasswordSee()
{
    m_state.accountPasswordHidden = !m_state.accountPasswordHidden;
    update({ QStringLiteral("accountPasswordHidden") });
}

void LoginLogic::emailFocusChanged(bool hasFocus)
{
    const QString text = m_state.emailController->text();
    m_state.emailHasFocus = hasFocus;
    // Marks an error only after the focus has left, and only for type 1, since emailLogin()
    // demands an address for that type alone. This is a light check: "bob" is marked, while "bob@"
    // is not and waits for the full check. An empty field is not marked.
    m_state.emailError = !hasFocus && m_state.loginType == 1 && !text.isEmpty()
        && !text.contains(QLatin1Char('@'));
    update({ QStringLiteral("emailHasFocus"), QStringLiteral("emailError") });
}

void LoginLogic::getEmailCaptcha(const QString &email)
{
    if (!isCodeRequestAddress(email)) {
        toast(tr_("请输入正确的邮箱格式"));
        return;
    }
    // Neither callback captures the controller, so the message still appears if the page closes
    // before the reply.
    CommonApi::sendEmailCaptcha(
        email, [](const BaseResponse &) { toast(tr_("验证码已发送至您的邮箱")); },
        [](const BaseResponse &reply) { toast(reply.msg); });
}

void LoginLogic::emailLogin()
{
    LoginState &s = m_state;
    if (!s.emailLoginEnable)
        return;
    const QString email = s.emailController->text();
    // With type 2 the text goes to the server unchecked, because it need not be an e-mail address.
    if (s.loginType == 1 && !QxUtils::isEmail(email)) {
        toast(tr_("请输入正确的邮箱格式"));
        return;
    }
    if (!captchaMatches(s.imageCaptchaController->text(), s.emailImageCode)) {
        toast(tr_("图形验证码错误"));
        return;
    }
    ReqEmailLogin request;
    request.email = email;
    request.loginType = s.loginType;
    // One request field serves both types: the e-mailed code as typed for type 1, the MD5 of the
    // password for type 2.
    request.captcha = s.loginType == 1 ? s.emailCaptchaController->text()
                                       : QxUtils::stringMD5(s.passwordController->text());
    // The user may switch type while the request is running, so the callback remembers the type
    // this login was sent with.
    const int loginType = s.loginType;
    QPointer<LoginLogic> self(this);
    LoginApi::userEmailLogin(
        request,
        [self, email, loginType](const RespEmailLogin &reply) {
            if (!self)
                return;
            DBManager::onGui(
                DBManager::getInstance()->saveUser(reply), self.data(),
                [self, reply, email, loginType](int saved) {
                    qInfo().noquote() << QStringLiteral("保存用户：") << saved;
                    // A count of zero or less means the user was not stored. The login then stops
                    // here, before any preference is changed or the page moves on.
                    if (saved <= 0 || !self)
                        return;
                    SharedPrefs::set(PrefKeys::loginType, loginType);
                    // initValue() reads this back as the address shown by the quick login. A
                    // missing value is stored as an empty string.
                    SharedPrefs::set(PrefKeys::loginEmailX, reply.data.mailNo.value_or(QString()));
                    if (self->m_state.isRemember) {
                        SharedPrefs::set(PrefKeys::loginAccount, email);
                        SharedPrefs::set(PrefKeys::loginEmail, reply.data.mail.value_or(QString()));
                    }
                    SharedPrefs::set(PrefKeys::emailLogin, true);
                    const bool granted = reply.data.grantLoginState.value_or(0) == 1;
                    // Picks the next stage: without the stock feature the main page opens
                    // directly; with it, a user whose grantLoginState is 1 gets the automatic
                    // trade login, and the others have to fill in the trade-account page.
                    DBManager::onGui(DBManager::getInstance()->isStockEnable(), self.data(),
                                     [self, granted](bool enabled) {
                                         if (!enabled)
                                             goMain();
                                         else if (granted)
                                             self->autoAccountLogin();
                                         else
                                             self->showAccountStep();
                                     });
                });
        },
        emailStepFailed());
}

std::function<void(const BaseResponse &)> LoginLogic::emailStepFailed()
{
    // Shared by emailLogin() and autoAccountLogin(), both of which start from step 1. The weak
    // pointer is needed because the returned function can outlive the controller.
    QPointer<LoginLogic> self(this);
    return [self](const BaseResponse &reply) {
        if (!self)
            return;
        self->m_state.emailImageCode = self->getImageCaptcha();
        self->update({ QStringLiteral("emailImageCode") });
        toast(reply.msg);
    };
}

void LoginLogic::showAccountStep()
{
    // The step changes only once the stored account has been read, so the account number is
    // already in its field when update() makes the view build the page. If no number is stored,
    // the field is left empty for the user.
    DBManager::onGui(DBManager::getInstance()->getTradeAccount(DBManager::kSecuritiesAccount), this,
                     [this](const DBUserTradeAccount &account) {
                         m_state.step = 2;
                         m_state.accountImageCode = getImageCaptcha();
                         m_state.accountController->setText(account.accountNo.value_or(QString()));
                         update();
                     });
}

void LoginLogic::autoAccountLogin()
{
    QPointer<LoginLogic> self(this);
    LoginApi::userAccountAuthLogin(
        [self](const RespAccountLogin &reply) {
            // No trade password was typed on this path, so the grant is false and the password
            // empty, and startSession() skips the authorisation request.
            if (self)
                self->startSession(reply, false, QString());
        },
        emailStepFailed());
}

void LoginLogic::accountLogin(bool isAuthorized)
{
    LoginState &s = m_state;
    if (!s.accountLoginEnable)
        return;
    if (!captchaMatches(s.accountCaptchaController->text(), s.accountImageCode)) {
        toast(tr_("图形验证码错误"));
        return;
    }
    // Copied now because the field can change before the reply. startSession() passes the copy on
    // to _loginAuthorization(), which hashes it again for its own request.
    const QString tradePassword = s.accountPwdController->text();
    ReqAccountLogin request;
    request.type = DBManager::kSecuritiesAccount;
    request.account = s.accountController->text();
    request.pwd = QxUtils::stringMD5(tradePassword);
    QPointer<LoginLogic> self(this);
    LoginApi::userAccountLogin(
        request,
        [self, isAuthorized, tradePassword](const RespAccountLogin &reply) {
            if (self)
                self->startSession(reply, isAuthorized, tradePassword);
        },
        [self](const BaseResponse &reply) {
            if (!self)
                return;
            // A refused login replaces the account page's own picture code, so the answer already
            // typed has to be entered anew. emailStepFailed() does the same for the other page's
            // code.
            self->m_state.accountImageCode = self->getImageCaptcha();
            self->update({ QStringLiteral("accountImageCode") });
            toast(reply.msg);
        });
}

void LoginLogic::startSession(const RespAccountLogin &reply, bool grant,
                              const QString &tradePassword)
{
    startSockets();
    const AccountLoginInfo info = reply.data;
    DBManager *db = DBManager::getInstance();
    // Reads the stored account, overwrites the fields below and saves the result, so fields this
    // reply does not set here, such as accountNo, keep their stored values. The order matters:
    // building a new record instead would lose them.
    DBManager::onGui(db->getTradeAccount(DBManager::kSecuritiesAccount), this,
                     [this, db, info, grant, tradePassword](DBUserTradeAccount account) {
                         // getUserInfo() reads this value later: 1 makes it start the sockets and
                         // open the main page.
                         account.status = 1;
                         account.statusStr = QStringLiteral("已登录");
                         account.accountCate = info.accountCate;
                         account.followNo = info.followNo;
                         account.applyId = info.applyId;
                         account.expireDate = info.expireDate;
                         account.expireRemind = info.expireRemind;
                         DBManager::onGui(db->saveTradeAccount(account), this,
                                          [grant, tradePassword](int) {
                                              // The authorisation is sent but not awaited. It is a
                                              // static call that needs no controller, so its reply
                                              // can still be handled after goMain() has replaced
                                              // the login page.
                                              if (grant)
                                                  _loginAuthorization(tradePassword);
                                              goMain();
                                          });
                     });
}

void LoginLogic::_loginAuthorization(const QString &tradePassword)
{
    ReqLoginAuthorization request;
    request.pwd = QxUtils::stringMD5(tradePassword);
    SettingApi::loginAuthorization(
        request,
        [](const QJsonObject &) {
            // On the GUI thread: saving the user writes the preferences every request reads.
            DBManager *db = DBManager::getInstance();
            // There is no controller to tie this to, so the context is null and the lambda
            // captures only the database singleton. An empty user is left alone, as there would be
            // no record to mark.
            DBManager::onGui(db->getUser(), nullptr, [db](DBUser user) {
                if (user.isEmpty())
                    return;
                user.grantLoginState = 1;
                db->saveUserByDBUser(user);
            });
        },
        [](const BaseResponse &reply) { toast(reply.msg); });
}

void LoginLogic::getUserInfo()
{
    // When this preference is set, the user is sent to the e-mail page with a new picture code,
    // and no request is made.
    if (SharedPrefs::getBool(PrefKeys::isRunning, false)) {
        m_state.emailImageCode = getImageCaptcha();
        m_state.step = 1;
        update();
        return;
    }
    QPointer<LoginLogic> self(this);
    LoginApi::getUserInfo(
        true,
        [self](const RespEmailLogin &reply) {
            if (!self)
                return;
            DBManager *db = DBManager::getInstance();
            DBManager::onGui(db->saveUser(reply), self.data(), [self, db](int saved) {
                qInfo().noquote() << QStringLiteral("保存用户：") << saved;
                DBManager::onGui(db->getTradeAccount(DBManager::kSecuritiesAccount), self.data(),
                                 [self](const DBUserTradeAccount &account) {
                                     // A missing account or status counts as 0. Status 2 asks for
                                     // the trade password again on step 2, status 1 starts the
                                     // sockets and opens the main page, and anything else opens
                                     // the main page without sockets.
                                     const qint64 status
                                         = account.isEmpty() ? 0 : account.status.value_or(0);
                                     if (status == 2) {
                                         self->m_state.step = 2;
                                         self->m_state.accountImageCode = self->getImageCaptcha();
                                         self->m_state.accountController->setText(
                                             account.accountNo.value_or(QString()));
                                     } else {
                                         if (status == 1)
                                             startSockets();
                                         goMain();
                                     }
                                     self->update();
                                 });
            });
        },
        [](const BaseResponse &reply) { toast(reply.msg); });
}

void LoginLogic::changeEmail()
{
    m_state.step = 1;
    // The quick login at start skips making a picture code, so one must be made before the e-mail
    // page is shown; captchaMatches() rejects everything while the code is empty.
    m_state.emailImageCode = getImageCaptcha();
    update();
}

void LoginLogic::getVersionData()
{
    VersionApi::getVersionConfigure([](const QJsonValue &data) {
        // The flags are compared as the text "1". A reply that cannot be parsed, or that reports
        // no new version, shows nothing.
        const auto version = VersionResultData::fromJson(data.toObject());
        if (!version || version->hasNewVersion != QLatin1String("1"))
            return;
        UpdateFrontPage::show(version->forceUpdate == QLatin1String("1"), version->versionName,
                              version->url);
    });
}

void LoginLogic::startSockets()
{
    SocketManager::instance()->connect(ServicesConfig::tradeSocketHost(),
                                       quint16(ServicesConfig::tradeSocketPort()));
    MQSocketManager::instance()->connect(ServicesConfig::quoteSocketHost(),
                                         quint16(ServicesConfig::quoteSocketPort()));
}

void LoginLogic::goMain()
{
    kit::Router *router = kit::Router::instance();
    // Skips the change when the main page is already current, so a second call does not replace it
    // again. Without a router nothing happens.
    if (router && router->current() != QLatin1String("/main"))
        router->replace(QStringLiteral("/main"));
}

void LoginLogic::toast(const QString &text)
{
    // Without an overlay the message is dropped, so callers need no check of their own.
    if (auto *overlay = kit::Overlay::instance())
        overlay->toast(text);
}
