#pragma once
// The deposit-entries dialog "入金": the entries the server returns (currency, amount, state)
// and the banner "发起入金" that replaces the dialog by the deposit notice form.

#include <QWidget>

#include "dialog/trade/qx_trade_golden_logic.h"
#include "kit/registry.h"

class QLabel;
class QVBoxLayout;
class QWidget;

class QxTradeGoldenPage : public QWidget
{
    Q_OBJECT
public:
    explicit QxTradeGoldenPage(QWidget *parent = nullptr);

    // The deposit road's entry: opens the dialog in the window's overlay (a tap outside does
    // not close it) and returns it; the overlay owns it.
    static QxTradeGoldenPage *open();

    QxTradeGoldenLogic *logic() const { return m_logic.get(); }

private:
    void redrawEntries();
    void applyTheme();
    void close();
    void startGolden();

    kit::Registered<QxTradeGoldenLogic> m_logic;
    QWidget *m_entries = nullptr;
    QVBoxLayout *m_entriesLayout = nullptr;
};
