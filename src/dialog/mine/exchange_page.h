#pragma once
// The dialog "换汇": files a request to convert part of the available principal of HKD or
// CNH into the other currency. A tap outside does not close it.

#include <QWidget>

#include "dialog/mine/exchange_logic.h"
#include "kit/registry.h"

class ChooseBoxPage;
class MyAlertFieldPage;
class QLabel;
class QPushButton;

class ExchangePage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr QRgb kNotice = 0xFFCD961B;

    explicit ExchangePage(QWidget *parent = nullptr);

    // Shows a new dialog over the window.
    static ExchangePage *open();

    ExchangeLogic *logic() const { return m_logic.get(); }
    ChooseBoxPage *tile(int value) const { return m_tiles[value == 1 ? 1 : 0]; }
    MyAlertFieldPage *amountField() const { return m_amount; }
    MyAlertFieldPage *remarkField() const { return m_remark; }
    QLabel *availableLabel() const { return m_available; }
    QLabel *inCurrencyLabel() const { return m_inCurrency; }
    QPushButton *submitButton() const { return m_submit; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void redraw();
    void dismiss();

    kit::Registered<ExchangeLogic> m_logic { this };
    ChooseBoxPage *m_tiles[2] = {};
    MyAlertFieldPage *m_amount = nullptr;
    MyAlertFieldPage *m_remark = nullptr;
    QLabel *m_available = nullptr;
    QLabel *m_inCurrency = nullptr;
    QPushButton *m_submit = nullptr;
    QPushButton *m_cancel = nullptr;
};
