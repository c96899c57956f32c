#pragma once
// State of the login screen.

struct LoginState
{
};
