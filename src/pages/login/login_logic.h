#pragma once
// Controller of the login screen.

#include "kit/logic.h"
#include "pages/login/login_state.h"

class LoginLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit LoginLogic(QObject *parent = nullptr);

    LoginState &state() { return m_state; }

private:
    LoginState m_state;
};
