#pragma once
// Controller of the main screen.

#include "kit/logic.h"
#include "pages/main/main_state.h"

class MainLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit MainLogic(QObject *parent = nullptr);

    MainState &state() { return m_state; }

private:
    MainState m_state;
};
