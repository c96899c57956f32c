#pragma once
// The personal card view "查看银行卡" (360 wide, as high as its rows): holder, card number and
// bank, then the country, province, city and branch of a named bank's card, or the details
// text of an other-bank card. Read only.

#include <QWidget>

#include "dialog/mine/bank_card/card_check_pop_logic.h"
#include "kit/registry.h"

class FieldDisablePage;
class QLabel;
class QPlainTextEdit;

class CardCheckPopPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    // With no state given, the view of the bank-card tab's selected card.
    explicit CardCheckPopPage(QWidget *parent = nullptr);
    CardCheckPopPage(CardCheckPopState state, QWidget *parent);

    // Opens the view of the selected card modally; a tap outside does not close it.
    static CardCheckPopPage *open();

    CardCheckPopLogic *logic() const { return m_logic.get(); }
    // The row of `objectName`: "nameRow", "cardRow", "bankRow", "countryRow", "provinceRow",
    // "cityRow", "branchRow"; the details box is "detailsBox".
    FieldDisablePage *row(const QString &objectName) const;
    QPlainTextEdit *detailsBox() const { return m_details; }

private:
    void build();
    void redraw();

    kit::Registered<CardCheckPopLogic> m_logic;
    QList<FieldDisablePage *> m_rows;
    QWidget *m_detailsRow = nullptr;
    QLabel *m_detailsLabel = nullptr;
    QPlainTextEdit *m_details = nullptr;
};
