/*
 * Hands the parent to the base class and adds nothing.
 */
#include "pages/setting/setting_logic.h"

SettingLogic::SettingLogic(QObject *parent) : kit::Logic(parent) { }
