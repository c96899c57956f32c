#pragma once
// One form of the quick-order dialog (buy or sell): the entry rows of a limit order on the
// left, the order book on the right. Every value shown lives in the side's controller state.
// Tab moves the focus only through the controller's ring.

#include <QPointer>
#include <QWidget>

namespace OneLineFit {
class Keeper;
}

class AddSubButtonPage;
class FieldDisablePage;
class MyAlertButtonPage;
class QLabel;
class QuickNewFormLogic;
class RaisedButton;
class SearchCodePopView;
class TradeQuickNumPage;
class TradeWarnPage;

class QuickNewFormPage : public QWidget
{
    Q_OBJECT
public:
    bool isBuy() const { return m_buy; }
    QuickNewFormLogic *formLogic() const { return m_logic; }

    // The parts tests and the gallery look at.
    FieldDisablePage *accountField() const { return m_account; }
    SearchCodePopView *codeField() const { return m_code; }
    MyAlertButtonPage *priceTypeField() const { return m_priceType; }
    AddSubButtonPage *priceField() const { return m_price; }
    QLabel *currencyLabel() const { return m_currency; }
    AddSubButtonPage *numField() const { return m_num; }
    QLabel *countLine() const { return m_countLine; }
    TradeQuickNumPage *partRow() const { return m_parts; }
    QLabel *amountLine() const { return m_amountLine; }
    RaisedButton *orderButton() const { return m_order; }
    QWidget *sharesView() const { return m_shares; }

protected:
    QuickNewFormPage(bool buy, QWidget *parent);
    // Builds the rows over the side's controller (called by the side's page).
    void build(QuickNewFormLogic *logic);

    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuild();
    void redraw();
    void rebuildDigits();
    void redrawShares();
    void fitAmountLine();
    QString countText() const;
    QString amountText() const;

    bool m_buy;
    QuickNewFormLogic *m_logic = nullptr;
    int m_builtDigits = -1;
    int m_captionWidth = 0; // the caption column in the language shown
    QWidget *m_column = nullptr;
    TradeWarnPage *m_warn = nullptr;
    FieldDisablePage *m_account = nullptr;
    SearchCodePopView *m_code = nullptr;
    MyAlertButtonPage *m_priceType = nullptr;
    QWidget *m_priceHolder = nullptr;
    AddSubButtonPage *m_price = nullptr;
    QLabel *m_currency = nullptr;
    AddSubButtonPage *m_num = nullptr;
    QLabel *m_countLine = nullptr;
    TradeQuickNumPage *m_parts = nullptr;
    QLabel *m_amountLine = nullptr;
    OneLineFit::Keeper *m_amountFit = nullptr;
    RaisedButton *m_order = nullptr;
    QWidget *m_sharesHolder = nullptr;
    QPointer<QWidget> m_shares;
};
