#pragma once
// Controller of the login window: chooses the step shown at start, makes and checks the local
// picture captchas, runs the e-mail, trade-account, automatic and quick logins and starts the
// session (stored user, login preferences, both sockets, route "/main").

#include <QPointer>
#include <QString>
#include <functional>

#include "kit/logic.h"
#include "pages/login/login_state.h"

class QWidget;
class BaseResponse;
struct RespAccountLogin;

class LoginLogic : public kit::Logic
{
    Q_OBJECT
public:
    // Draws a uniform integer in [0, bound).
    using RandomSource = std::function<int(int bound)>;

    explicit LoginLogic(QObject *parent = nullptr);
    ~LoginLogic() override;

    LoginState &state() { return m_state; }

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // Restores the state from the preferences and chooses the step.
    void initValue();
    // A new 4-character captcha text: lower-case letters and the digits 0 to 8.
    QString getImageCaptcha();
    void changeImageCaptcha();
    void changeAccountImageCaptcha();
    // Switches between login by e-mailed code (1) and by password (2).
    void changeLoginType();
    void rememberAccount(bool value);
    void passwordSee();
    void accountPasswordSee();
    // Asks the server to e-mail a one-time code to `email` (checked first; a malformed address
    // gets a toast and nothing is sent). Used by the e-mail page and the forgotten-password
    // dialogs.
    void getEmailCaptcha(const QString &email);
    void emailLogin();
    void accountLogin(bool isAuthorized = false);
    void getUserInfo();
    void changeEmail();
    void getVersionData();
    // The e-mail field gained or lost the keyboard focus.
    void emailFocusChanged(bool hasFocus);

    // True when the whole address passes the check of the code request.
    static bool isCodeRequestAddress(const QString &email);
    // True when `answer`, lower-cased, equals `code`, where the characters the picture draws
    // alike count as one: "0" and "o", and "1", "l" and "i".
    static bool captchaMatches(const QString &answer, const QString &code);

    // Tests replace the pseudo-random source of the captcha.
    void setRandomSource(RandomSource source);
    // The view whose window is sized and centred when it is first shown.
    void setView(QWidget *view) { m_view = view; }

    static constexpr int kWindowWidth = 620;
    static constexpr int kWindowHeight = 421;

signals:
    // The e-mail field should take the keyboard focus.
    void emailFocusRequested();

private:
    static void _loginAuthorization(const QString &tradePassword);
    void autoAccountLogin();
    void startSession(const RespAccountLogin &reply, bool grant, const QString &tradePassword);
    // Shows the trade-account page for the stored securities account.
    void showAccountStep();
    // The failure handler of a login from the e-mail step: a new picture captcha, then the
    // server's message; nothing once the controller is gone.
    std::function<void(const BaseResponse &)> emailStepFailed();
    static void startSockets();
    static void goMain();
    static void toast(const QString &text);
    void refillEmailField();

    LoginState m_state;
    RandomSource m_random;
    QPointer<QWidget> m_view;
};
