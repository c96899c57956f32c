#pragma once
// State of the update dialog: nothing beyond what the dialog was opened with.

struct UpdateFrontState
{ };
