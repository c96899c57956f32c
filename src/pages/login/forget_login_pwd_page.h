#pragma once
// The "重置登录密码" dialog: e-mail address, e-mailed code and the new login password twice.

#include <QWidget>

#include "kit/registry.h"
#include "pages/login/forget_login_pwd_logic.h"

class BaseDialogTitleBar;
class ForgetPwdEmailCaptcha;
class QLabel;
class QLineEdit;
class RaisedButton;

class ForgetLoginPwdPage : public QWidget
{
    Q_OBJECT
public:
    explicit ForgetLoginPwdPage(QWidget *parent = nullptr);

    // Opens a new dialog over the window, modal; a tap outside does not close it.
    static ForgetLoginPwdPage *open();

    ForgetLoginPwdLogic *logic() const { return m_logic.get(); }
    ForgetPwdEmailCaptcha *codeButton() const { return m_codeButton; }
    // Closes the dialog; its controller goes with it.
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The code row: the code input and the code button.
    QWidget *captchaWidget();
    void applyTheme();

    kit::Registered<ForgetLoginPwdLogic> m_logic { this };
    BaseDialogTitleBar *m_titleBar = nullptr;
    QLineEdit *m_emailField = nullptr;
    ForgetPwdEmailCaptcha *m_codeButton = nullptr;
    RaisedButton *m_confirm = nullptr;
    QColor m_background;
};
