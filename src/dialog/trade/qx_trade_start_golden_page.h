#pragma once
// The deposit notice form "发起入金": the card paid from, the currency sent, the amount, the
// currency to be credited and one or two receipt pictures, with the company's bank account
// on request.

#include <QWidget>
#include <functional>

#include "dialog/trade/trade_start_golden_logic.h"
#include "kit/registry.h"

class ChooseBoxPage;
class MyAlertButtonPage;
class QLabel;
class QLineEdit;
class RaisedButton;
class ReceiptSlot;

class QxTradeStartGoldenPage : public QWidget
{
    Q_OBJECT
public:
    // Asks the user for one picture file; "" when cancelled.
    using FilePicker = std::function<QString(QWidget *parent)>;

    explicit QxTradeStartGoldenPage(QWidget *parent = nullptr);

    // Opens the form in the window's overlay (a tap outside does not close it); the overlay
    // owns it.
    static QxTradeStartGoldenPage *open();

    // The picker of receipt pictures: the native open-file dialog unless replaced (tests).
    static void setFilePicker(FilePicker picker);

    TradeStartGoldenLogic *logic() const { return m_logic.get(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void showGoldenCard();
    void pickPicture(int slot);
    void redraw();
    void applyTheme();

    kit::Registered<TradeStartGoldenLogic> m_logic;
    QLabel *m_content = nullptr;
    QLabel *m_second = nullptr;
    MyAlertButtonPage *m_card = nullptr;
    QList<ChooseBoxPage *> m_golden;
    QList<ChooseBoxPage *> m_account;
    QLineEdit *m_money = nullptr;
    ReceiptSlot *m_slotOne = nullptr;
    ReceiptSlot *m_slotTwo = nullptr;
    QList<QLabel *> m_labels;
    QList<QLabel *> m_notes;
    RaisedButton *m_submit = nullptr;
};
