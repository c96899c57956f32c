/*
 * Creates a fresh phone change form, opens it through ForgetPwdForm and returns it.
 */
#include "pages/setting/modify_phone.h"

#include "pages/login/forget_pwd_form.h"
#include "pages/setting/modify_phone_page.h"

ModifyPhonePage *ModifyPhone::modifyPhoneDialog(QWidget *)
{
    auto *page = new ModifyPhonePage;
    ForgetPwdForm::open(page);
    return page;
}
