#pragma once
// The e-mail change form: the masked current address, the new address and the code e-mailed
// to it.

#include "pages/setting/modify_contact_page.h"

class ModifyEmailPage : public ModifyContactPage
{
    Q_OBJECT
public:
    explicit ModifyEmailPage(QWidget *parent = nullptr);

    void getCaptcha() override;
    void modifyMobile() override;
    void clearData() override;

    // The first character, "****", then the last character before the at sign and the rest.
    static QString maskEmail(const QString &email);

protected:
    void fireClearEvent() override;

private:
    QLineEdit *m_newEmail = nullptr;
    QLineEdit *m_code = nullptr;
};
