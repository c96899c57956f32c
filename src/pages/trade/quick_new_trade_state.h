#pragma once
// State of the quicknewtrade screen.

struct QuickNewTradeState
{
};
