#pragma once
// State of the message screen.

struct MessageState
{
};
