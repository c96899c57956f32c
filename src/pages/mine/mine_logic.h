#pragma once
// Controller of the mine screen.

#include "kit/logic.h"
#include "pages/mine/mine_state.h"

class MineLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit MineLogic(QObject *parent = nullptr);

    MineState &state() { return m_state; }

private:
    MineState m_state;
};
