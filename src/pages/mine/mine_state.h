#pragma once
// State of the mine screen.

struct MineState
{
};
