#pragma once
// The login window's title bar: a drag area and a close button.

#include <QWidget>

class LoginWindowButtons : public QWidget
{
    Q_OBJECT
public:
    explicit LoginWindowButtons(QWidget *parent = nullptr);
};
