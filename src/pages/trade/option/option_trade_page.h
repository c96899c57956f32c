#pragma once
// Tab of the current option contracts.

#include <QWidget>

class OptionTradePage : public QWidget
{
    Q_OBJECT
public:
    explicit OptionTradePage(QWidget *parent = nullptr);
};
