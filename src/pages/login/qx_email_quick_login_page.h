#pragma once
// Step 3 of the login window: greets the remembered user and offers quick login, switching
// to another e-mail address and opening an account.

#include <QWidget>

class LoginLogic;
struct LoginState;
class QLabel;
class QPushButton;
class LoginButton;

class QxEmailQuickLoginPage : public QWidget
{
    Q_OBJECT
public:
    explicit QxEmailQuickLoginPage(QWidget *parent = nullptr);

    QLabel *greeting() const { return m_greeting; }
    LoginButton *loginButton() const { return m_loginButton; }
    QPushButton *changeEmailButton() const { return m_changeEmail; }
    QPushButton *openAccountButton() const { return m_openAccount; }

private:
    void buildEmailQuickLogin();

    LoginLogic *m_logic = nullptr;
    LoginState *m_state = nullptr;
    QLabel *m_greeting = nullptr;
    LoginButton *m_loginButton = nullptr;
    QPushButton *m_changeEmail = nullptr;
    QPushButton *m_openAccount = nullptr;
};
