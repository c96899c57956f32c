#include "pages/splash/splash_logic.h"

SplashLogic::SplashLogic(QObject *parent) : kit::Logic(parent) { }
