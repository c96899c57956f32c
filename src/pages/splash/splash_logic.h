#pragma once
// Controller of the splash screen.

#include "kit/logic.h"
#include "pages/splash/splash_state.h"

class SplashLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit SplashLogic(QObject *parent = nullptr);

    SplashState &state() { return m_state; }

private:
    SplashState m_state;
};
