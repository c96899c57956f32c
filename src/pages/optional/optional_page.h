#pragma once
// View of the optional screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/optional/optional_logic.h"

class OptionalPage : public QWidget
{
    Q_OBJECT
public:
    explicit OptionalPage(QWidget *parent = nullptr);

    OptionalLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<OptionalLogic> m_logic{ this };
};
