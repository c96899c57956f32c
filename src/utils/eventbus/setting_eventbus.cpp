/*
 * One bus for the process, built on first call and never deleted.
 */
#include "utils/eventbus/setting_eventbus.h"

kit::EventBus &settingEventBus()
{
    static auto *bus = new kit::EventBus;
    return *bus;
}
