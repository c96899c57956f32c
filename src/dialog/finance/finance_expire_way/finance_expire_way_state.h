#pragma once
// The expiry-way dialog's data: the option the client tapped (-1 while none since opening).

struct FinanceExpireWayState
{
    int partIndex = -1;
    // A save is on its way: "确定" sends nothing more until its reply.
    bool submitting = false;
};
