#pragma once
// Controller of the message screen.

#include "kit/logic.h"
#include "pages/message/message_state.h"

class MessageLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit MessageLogic(QObject *parent = nullptr);

    MessageState &state() { return m_state; }

private:
    MessageState m_state;
};
