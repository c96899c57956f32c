/*
 * Creates a fresh e-mail change form, opens it through ForgetPwdForm and returns it.
 */
#include "pages/setting/modify_email.h"

#include "pages/login/forget_pwd_form.h"
#include "pages/setting/modify_email_page.h"

ModifyEmailPage *ModifyEmail::modifyEmailDialog(QWidget *)
{
    auto *page = new ModifyEmailPage;
    ForgetPwdForm::open(page);
    return page;
}
