/*
 * Every caller gets the same global bus, which outlives static destruction.
 */
#include "utils/eventbus/eventbus_util.h"

kit::EventBus &eventbus()
{
    static auto *bus = new kit::EventBus;
    return *bus;
}
