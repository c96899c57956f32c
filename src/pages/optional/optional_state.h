#pragma once
// State of the optional screen.

struct OptionalState
{
};
