#include "pages/optional/optional_logic.h"

OptionalLogic::OptionalLogic(QObject *parent) : kit::Logic(parent) { }
