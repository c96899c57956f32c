#pragma once
// The "修改交易密码" dialog: the user's masked e-mail address, the e-mailed code, the securities
// account and the new trade password twice.

#include <QWidget>

#include "kit/registry.h"
#include "pages/login/forget_trade_pwd_logic.h"

class BaseDialogTitleBar;
class ForgetPwdEmailCaptcha;
class QLabel;
class RaisedButton;

class ForgetTradePwdPage : public QWidget
{
    Q_OBJECT
public:
    explicit ForgetTradePwdPage(QWidget *parent = nullptr);

    // Opens a new dialog over the window, modal; a tap outside does not close it.
    static ForgetTradePwdPage *open();

    ForgetTradePwdLogic *logic() const { return m_logic.get(); }
    ForgetPwdEmailCaptcha *codeButton() const { return m_codeButton; }
    // Closes the dialog; its controller goes with it.
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The read-only row of the masked e-mail address.
    QWidget *emailWidget();
    // The code row: the code input and the code button (sending to the user's address).
    QWidget *captchaWidget();
    // The read-only row of the securities account.
    QWidget *accountWidget();
    QWidget *valueRow(const char *labelKey, QLabel **value, const QString &name);
    void applyTheme();

    kit::Registered<ForgetTradePwdLogic> m_logic { this };
    BaseDialogTitleBar *m_titleBar = nullptr;
    QLabel *m_mailNo = nullptr;
    QLabel *m_account = nullptr;
    ForgetPwdEmailCaptcha *m_codeButton = nullptr;
    RaisedButton *m_confirm = nullptr;
    QColor m_background;
};
