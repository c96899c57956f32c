#pragma once
// Host of the e-mail change dialog.

class QWidget;
class ModifyEmailPage;

class ModifyEmail
{
public:
    // Opens the dialog over the window of `context`, modal; a tap outside does not close it.
    static ModifyEmailPage *modifyEmailDialog(QWidget *context = nullptr);
};
