#pragma once
// The settings bus: profile refreshes, financing records, capital-flow filter, financing
// period and ratio choices.

#include <QString>

#include "kit/event_bus.h"

kit::EventBus &settingEventBus();

struct RefreshBasicInfo { };
struct RefreshModifyEmail { };
struct RefreshModifyPhone { };
struct RefreshFinanceRecord { };

struct ProfitLossRecord
{
    QString title;
    int type = 0;
};

struct EventPopPeriodResult
{
    QString content;
    QString id;
};

struct EventPopRatioResult
{
    QString content;
    QString id;
};
