#pragma once
// State of the trade screen.

struct TradeState
{
};
