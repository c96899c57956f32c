#pragma once
// The modal loading indicator shown for the time of an HTTP call.

class Loading
{
public:
    static void show();
    static void dismiss();
    static bool isShowing();
};
