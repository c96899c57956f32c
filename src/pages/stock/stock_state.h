#pragma once
// State of the stock screen.

struct StockState
{
};
