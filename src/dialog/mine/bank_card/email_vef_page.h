#pragma once
// Deletion of the bank-card tab's selected card, confirmed by an e-mailed code.

#include <QWidget>

class EmailVefPage : public QWidget
{
    Q_OBJECT
public:
    explicit EmailVefPage(QWidget *parent = nullptr);

    // Builds the dialog and shows it modally on the overlay; a tap outside does not close it.
    static EmailVefPage *open();
};
