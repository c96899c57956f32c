#pragma once
// Institution bank-account form (add or modify, as the bank-card tab's state says): six
// labelled boxes and "提交", which opens the e-mail code step.

#include <QList>
#include <QWidget>

#include "dialog/mine/bank_card/my_card_organ_pop_logic.h"
#include "kit/registry.h"

class MyAlertFieldPage;
class RaisedButton;

class MyCardOrganPopPage : public QWidget
{
    Q_OBJECT
public:
    explicit MyCardOrganPopPage(QWidget *parent = nullptr);

    // Builds the dialog and shows it modally on the overlay; a tap outside does not close it.
    static MyCardOrganPopPage *open();

    MyCardOrganPopLogic *logic() const { return m_logic.get(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void close();
    void applyTheme();

    kit::Registered<MyCardOrganPopLogic> m_logic;
    QList<MyAlertFieldPage *> m_fields;
    RaisedButton *m_submit = nullptr;
};
