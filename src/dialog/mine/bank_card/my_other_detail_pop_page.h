#pragma once
// The help of the other bank's details box (360 x 410, centred): which fields to write, in
// English, separated by commas. Its texts are the same in both languages.

#include <QWidget>

class MyOtherDetailPopPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyOtherDetailPopPage(QWidget *parent = nullptr);

    // Shows the help as the window's pop-up, centred; its close button or a tap outside
    // closes it. `context` is any widget of the window.
    static MyOtherDetailPopPage *show(QWidget *context);
};
