#include "pages/main/main_logic.h"

MainLogic::MainLogic(QObject *parent) : kit::Logic(parent) { }
