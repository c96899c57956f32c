#pragma once
// Host of the phone change dialog.

class QWidget;
class ModifyPhonePage;

class ModifyPhone
{
public:
    // Opens the dialog over the window of `context`, modal; a tap outside does not close it.
    static ModifyPhonePage *modifyPhoneDialog(QWidget *context = nullptr);
};
