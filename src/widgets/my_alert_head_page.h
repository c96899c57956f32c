#pragma once
// The header strip of the form dialogs: the dialog header with the title in the main text
// colour.

#include "widgets/base_dialog_title_bar.h"

class MyAlertHeadPage : public BaseDialogTitleBar
{
    Q_OBJECT
public:
    MyAlertHeadPage(const QString &title, std::function<void()> onClose, QWidget *parent = nullptr);
};
