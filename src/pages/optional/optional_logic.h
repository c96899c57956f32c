#pragma once
// Controller of the optional screen.

#include "kit/logic.h"
#include "pages/optional/optional_state.h"

class OptionalLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit OptionalLogic(QObject *parent = nullptr);

    OptionalState &state() { return m_state; }

private:
    OptionalState m_state;
};
