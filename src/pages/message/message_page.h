#pragma once
// View of the message screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/message/message_logic.h"

class MessagePage : public QWidget
{
    Q_OBJECT
public:
    explicit MessagePage(QWidget *parent = nullptr);

    MessageLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<MessageLogic> m_logic{ this };
};
