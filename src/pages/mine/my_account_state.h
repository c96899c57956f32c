#pragma once
// State of the account panel: the session state it shows. The panel keeps nothing of its own.

struct MainState;

struct MyAccountState
{
    // The main window's session state; none while no main window runs.
    MainState *mainState = nullptr;
};
