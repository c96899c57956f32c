#pragma once
// The basic information tab of the settings dialog: who is logged in (name, gender icon, user
// number, securities account), the masked phone and e-mail with their "修改" buttons, and
// "退出登录". Everything comes from the session state.

#include <QPointer>
#include <QWidget>

#include "pages/setting/basic_info_logic.h"

class QLabel;
class QLineEdit;
class QPushButton;

class BasicInfoPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 346;

    explicit BasicInfoPage(QWidget *parent = nullptr);

    BasicInfoLogic *logic() const { return m_logic; }
    // Asset path of the gender icon shown.
    QString genderIcon() const { return m_genderIconPath; }

private:
    const MainState *session() const;
    void redraw();
    void redrawContact();
    void applyTheme();

    QPointer<BasicInfoLogic> m_logic;
    QLabel *m_logo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_gender = nullptr;
    QString m_genderIconPath;
    QLabel *m_userIdLabel = nullptr;
    QLabel *m_userId = nullptr;
    QLabel *m_accountLabel = nullptr;
    QLabel *m_accountNo = nullptr;
    QLabel *m_phoneLabel = nullptr;
    QLabel *m_emailLabel = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_email = nullptr;
    QPushButton *m_modifyPhone = nullptr;
    QPushButton *m_modifyEmail = nullptr;
    QPushButton *m_logout = nullptr;
    QWidget *m_card = nullptr;
};
