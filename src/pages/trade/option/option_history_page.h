#pragma once
// Tab of the ended option contracts.

#include <QWidget>

class OptionHistoryPage : public QWidget
{
    Q_OBJECT
public:
    explicit OptionHistoryPage(QWidget *parent = nullptr);
};
