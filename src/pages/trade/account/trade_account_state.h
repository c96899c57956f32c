#pragma once
// State of the trade account strip: the session state it shows.

struct MainState;

struct TradeAccountState
{
    // The main window's session state; none while no main window runs.
    MainState *mainState = nullptr;
};
