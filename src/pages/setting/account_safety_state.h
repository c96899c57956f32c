#pragma once
// State of the account safety tab: the session state that picks the view, and what the stored
// user says about automatic login, algorithmic trading and account closing.

#include <optional>

struct MainState;

struct AccountSafetyState
{
    // The main window's session state; null without a running main window.
    MainState *mainState = nullptr;
    // Unset until the stored user has been read.
    std::optional<bool> grantLoginState;
    bool algorithmOn = false;
    bool algorithmEnabled = true;
    // False until the stored user has been read: an institution never sees the section.
    bool canCloseAccount = false;
};
