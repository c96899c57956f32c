#pragma once
// What the login window shows: the step, the e-mail page's mode and fields, the trade-account
// page's fields, the two captcha texts and the buttons of the e-mail page's bottom row.

#include <QLineEdit>
#include <QString>
#include <memory>

#include "utils/common/qx_text_field_change.h"
#include "widgets/btn_info.h"

struct LoginState
{
    LoginState();

    int loginType = 1; // 1 by e-mailed code, 2 by password
    bool isRemember = false;
    int step = 1; // 1 e-mail page, 2 trade-account page, 3 quick login
    bool emailLoginEnable = false;
    bool accountLoginEnable = false;
    bool emailError = false;
    QString quickLoginEmail;
    QString emailImageCode;
    QString accountImageCode;
    bool emailHasFocus = false;
    bool passwordHidden = true;
    bool accountPasswordHidden = true;

    // Text controllers: the models of the fields; the pages' edits mirror them.
    std::unique_ptr<QLineEdit> emailController;
    std::unique_ptr<QLineEdit> emailCaptchaController;
    std::unique_ptr<QLineEdit> passwordController;
    std::unique_ptr<QLineEdit> imageCaptchaController;
    std::unique_ptr<QLineEdit> accountController;
    std::unique_ptr<QLineEdit> accountPwdController;
    std::unique_ptr<QLineEdit> accountCaptchaController;

    std::unique_ptr<QxTextFieldChange> captchaLoginChange;
    std::unique_ptr<QxTextFieldChange> passwordLoginChange;
    std::unique_ptr<QxTextFieldChange> accountLoginChange;

    BtnInfo openAccountBtn;
    BtnInfo passwordLoginBtn;
    BtnInfo captchaLoginBtn;
    BtnInfo forgetPasswordBtn;
    BtnInfo changeLoginBtn;
};
