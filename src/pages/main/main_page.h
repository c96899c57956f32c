#pragma once
// View of the main screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/main/main_logic.h"

class MainPage : public QWidget
{
    Q_OBJECT
public:
    explicit MainPage(QWidget *parent = nullptr);

    MainLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<MainLogic> m_logic{ this };
};
