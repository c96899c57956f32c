#pragma once
// State of the basic information tab: the session state it shows.

struct MainState;

struct BasicInfoState
{
    // The main window's session state; null without a running main window.
    MainState *mainState = nullptr;
};
