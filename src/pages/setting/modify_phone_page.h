#pragma once
// The phone change form: the code goes to the current e-mail address; the new number comes
// with an area code chosen from the country list.

#include "pages/setting/modify_contact_page.h"

class QPushButton;

class ModifyPhonePage : public ModifyContactPage
{
    Q_OBJECT
public:
    explicit ModifyPhonePage(QWidget *parent = nullptr);

    void getCaptcha() override;
    void modifyMobile() override;
    void clearData() override;
    // Opens the country list under the area-code box.
    void showCountryList();

    QString areaCode() const { return m_areaCode; }

    // 11 digits or more: the first three, "****", the last four; fewer: the first and the last.
    static QString maskPhone(const QString &phone);

protected:
    void fireClearEvent() override;
    void applyTheme() override;

private:
    void showArea();

    QLineEdit *m_code = nullptr;
    QLineEdit *m_phone = nullptr;
    QPushButton *m_areaBox = nullptr;
    QString m_areaCode = QStringLiteral("86");
    QString m_countryKey = QStringLiteral("中国"); // translated when shown
    bool m_countryChosen = false; // a chosen country's name is shown as the list gives it
};
