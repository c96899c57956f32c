#pragma once
// State of the main screen.

struct MainState
{
};
