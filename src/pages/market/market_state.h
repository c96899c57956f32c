#pragma once
// State of the market screen.

struct MarketState
{
};
