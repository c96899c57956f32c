#pragma once
// Controller of the forgotten-trade-password dialog: shows the user's masked e-mail address and
// securities account, checks the form and asks the server to set the new trade password with a
// code e-mailed to the user's own address.

#include <QString>

#include "kit/logic.h"

class ForgetTradePwdLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit ForgetTradePwdLogic(QObject *parent = nullptr);

    // Text controllers of the form; the dialog's inputs write into them.
    QString codeController;
    QString passwordController;
    QString rePasswordController;

    // Loaded from the stored user and securities account; redrawn under the ids of their names.
    QString account;
    QString mailNo;
    QString mail;

    void onInit() override;
    // Reads the stored user's addresses and the securities account number, then redraws.
    void initValue();

    // Asks the live login controller to e-mail a code to the user's address.
    void sendEmailCaptcha();
    // Checks the form (first failure wins, as a toast) and sends the reset. On success the
    // controller leaves the registry and `finished` asks the dialog to close.
    void forgetAccountPassword();

    // The toast for the first check the form fails; empty when it passes.
    QString checkForm() const;

signals:
    void finished();

private:
    bool m_sending = false; // a reset is on its way, or ended as carried out or unknown
};
