#pragma once
// State of the splash screen.

struct SplashState
{
};
