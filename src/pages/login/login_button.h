#pragma once
// The gold "登录" button shared by the three pages of the login window: 220 by 30, darker
// under the pointer, pale while disabled (a disabled button ignores presses).

#include <QPushButton>

class LoginButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LoginButton(const QString &text, QWidget *parent = nullptr);
};
