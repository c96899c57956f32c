/*
 * Creates the finance bus at first use; it isn't destroyed at exit.
 */
#include "utils/eventbus/event_finance_select_result.h"

kit::EventBus &eventFinanceBus()
{
    static auto *bus = new kit::EventBus;
    return *bus;
}
