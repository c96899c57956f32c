#pragma once
// View of the splash screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/splash/splash_logic.h"

class SplashPage : public QWidget
{
    Q_OBJECT
public:
    explicit SplashPage(QWidget *parent = nullptr);

    SplashLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<SplashLogic> m_logic{ this };
};
