#pragma once
// Personal bank-card form (add or modify, as the bank-card tab's state says).

#include <QWidget>

class MyCardPopPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyCardPopPage(QWidget *parent = nullptr);

    // Builds the dialog and shows it modally on the overlay; a tap outside does not close it.
    static MyCardPopPage *open();
};
