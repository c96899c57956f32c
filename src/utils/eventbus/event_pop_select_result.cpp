/*
 * Holds the one picker bus, built by the first caller and kept until the process ends.
 */
#include "utils/eventbus/event_pop_select_result.h"

kit::EventBus &eventPopBus()
{
    static auto *bus = new kit::EventBus;
    return *bus;
}
