#include "pages/message/message_logic.h"

MessageLogic::MessageLogic(QObject *parent) : kit::Logic(parent) { }
