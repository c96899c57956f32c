#pragma once
// Controller of the forgotten-login-password dialog: holds the form's texts, checks them and
// asks the server to set the new login password with an e-mailed code.

#include <QString>

#include "kit/logic.h"

class ForgetLoginPwdLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit ForgetLoginPwdLogic(QObject *parent = nullptr);

    // Text controllers of the form; the dialog's inputs write into them.
    QString emailController; // filled at init with the remembered "loginEmail"
    QString codeController;
    QString passwordController;
    QString rePasswordController;

    void onInit() override;

    // Asks the live login controller to e-mail a code to the address typed.
    void sendEmailCaptcha();
    // Checks the form (first failure wins, as a toast) and sends the reset. On success the
    // controller leaves the registry and `finished` asks the dialog to close.
    void forgetPassword();

    // The toast for the first check the form fails; empty when it passes.
    QString checkForm() const;

signals:
    void finished();

private:
    bool m_sending = false; // a reset is on its way, or ended as carried out or unknown
};
