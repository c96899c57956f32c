#pragma once
// Institution bank-account form (add or modify, as the bank-card tab's state says).

#include <QWidget>

class MyCardOrganPopPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyCardOrganPopPage(QWidget *parent = nullptr);

    // Builds the dialog and shows it modally on the overlay; a tap outside does not close it.
    static MyCardOrganPopPage *open();
};
