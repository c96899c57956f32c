#pragma once
// Step 2 of the login window: the securities trade account (read-only), its password, the
// picture captcha, the "授权自动登录交易账户" box and the forgotten-trade-password link.

#include <QWidget>

class LoginLogic;
struct LoginState;
class QLabel;
class QToolButton;
class QxLoginTextField;
class QxLoginImageCaptcha;
class LoginButton;

class QxAccountLoginPage : public QWidget
{
    Q_OBJECT
public:
    explicit QxAccountLoginPage(QWidget *parent = nullptr);

    // The state of the box "授权自动登录交易账户"; unticked whenever the page is built.
    bool isAuthorized() const { return m_isAuthorized; }
    void setAuthorized(bool value);

    QxLoginTextField *accountField() const { return m_accountField; }
    QxLoginTextField *passwordField() const { return m_passwordField; }
    QxLoginTextField *captchaField() const { return m_captchaField; }
    QxLoginImageCaptcha *imageCaptcha() const { return m_imageCaptcha; }
    QToolButton *authorizeBox() const { return m_authorizeBox; }
    QLabel *forgetLink() const { return m_forgetLink; }
    LoginButton *loginButton() const { return m_loginButton; }

private:
    void buildAccountLogin();
    void login();

    LoginLogic *m_logic = nullptr;
    LoginState *m_state = nullptr;
    bool m_isAuthorized = false;
    QxLoginTextField *m_accountField = nullptr;
    QxLoginTextField *m_passwordField = nullptr;
    QxLoginTextField *m_captchaField = nullptr;
    QxLoginImageCaptcha *m_imageCaptcha = nullptr;
    QToolButton *m_authorizeBox = nullptr;
    QLabel *m_forgetLink = nullptr;
    LoginButton *m_loginButton = nullptr;
};
