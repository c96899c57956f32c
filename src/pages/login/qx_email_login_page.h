#pragma once
// Step 1 of the login window: e-mail login by e-mailed code or by password, with the picture
// captcha, the remember box, and the open-account, mode-switch and forgotten-password buttons.

#include <QPointer>
#include <QWidget>

class LoginLogic;
struct LoginState;
class QLabel;
class QCheckBox;
class QVBoxLayout;
class QxLoginTextField;
class QxLoginImageCaptcha;
class LoginEmailCaptcha;
class LoginButton;
class QxClickImageTopTitleBtn;

class QxEmailLoginPage : public QWidget
{
    Q_OBJECT
public:
    explicit QxEmailLoginPage(QWidget *parent = nullptr);

    QxLoginTextField *emailField() const { return m_emailField; }
    QxLoginTextField *secondField() const { return m_secondField; }
    QxLoginTextField *captchaField() const { return m_captchaField; }
    QxLoginImageCaptcha *imageCaptcha() const { return m_imageCaptcha; }
    // The code button of mode 1; null in mode 2.
    LoginEmailCaptcha *codeButton() const { return m_codeButton; }
    QCheckBox *rememberBox() const { return m_rememberBox; }
    QLabel *note() const { return m_note; }
    LoginButton *loginButton() const { return m_loginButton; }
    QxClickImageTopTitleBtn *changeLoginButton() const { return m_changeButton; }
    QWidget *bottomRow() const { return m_bottomRow; }

    // Countdown step of new code buttons (tests shorten it).
    static void setCodeTickMs(int ms);

private:
    void buildEmailLogin();
    void buildSecondField();
    void buildRememberAccount();
    void redrawMode();

    LoginLogic *m_logic = nullptr;
    LoginState *m_state = nullptr;
    QVBoxLayout *m_column = nullptr;
    QLabel *m_title = nullptr;
    QxLoginTextField *m_emailField = nullptr;
    QWidget *m_secondSlot = nullptr;
    QxLoginTextField *m_secondField = nullptr;
    LoginEmailCaptcha *m_codeButton = nullptr;
    QxLoginTextField *m_captchaField = nullptr;
    QxLoginImageCaptcha *m_imageCaptcha = nullptr;
    QWidget *m_rememberRow = nullptr;
    QCheckBox *m_rememberBox = nullptr;
    LoginButton *m_loginButton = nullptr;
    QLabel *m_note = nullptr;
    QxClickImageTopTitleBtn *m_changeButton = nullptr;
    QWidget *m_bottomRow = nullptr;
    int m_fieldWidth = 220;
};
