#pragma once
// View of the mine screen.

#include <QWidget>

#include "kit/registry.h"
#include "pages/mine/mine_logic.h"

class MinePage : public QWidget
{
    Q_OBJECT
public:
    explicit MinePage(QWidget *parent = nullptr);

    MineLogic *logic() const { return m_logic.get(); }

private:
    kit::Registered<MineLogic> m_logic{ this };
};
