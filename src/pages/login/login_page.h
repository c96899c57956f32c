#pragma once
// View of the login screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/login/login_logic.h"

class LoginPage : public QWidget
{
    Q_OBJECT
public:
    explicit LoginPage(QWidget *parent = nullptr);

    LoginLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<LoginLogic> m_logic{ this };
};
