#pragma once
// One docked order form (buy or sell): the entry rows on the left, the order book on the
// right. Every value shown lives in the side's controller state; the rows shown follow the
// order type at each redraw. Tab moves the focus only through the controller's ring.

#include <QPointer>
#include <QWidget>

namespace OneLineFit {
class Keeper;
}

class AddSubButtonPage;
class MyAlertButtonPage;
class MyAlertFieldPage;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class RaisedButton;
class SearchCodePopView;
class TradeNewFormLogic;
class TradeQuickNumPage;
class TradeWarnPage;

class TradeNewFormPage : public QWidget
{
    Q_OBJECT
public:
    bool isBuy() const { return m_buy; }
    TradeNewFormLogic *formLogic() const { return m_logic; }

    // The parts tests and the gallery look at.
    MyAlertButtonPage *typeField() const { return m_type; }
    SearchCodePopView *codeField() const { return m_code; }
    QWidget *timeRow() const { return m_timeHolder; }
    QWidget *triggerRow() const { return m_triggerRow; }
    MyAlertFieldPage *triggerField() const { return m_trigger; }
    MyAlertButtonPage *priceTypeField() const { return m_priceType; }
    MyAlertButtonPage *marketField() const { return m_market; }
    AddSubButtonPage *priceField() const { return m_price; }
    QLabel *currencyLabel() const { return m_currency; }
    AddSubButtonPage *numField() const { return m_num; }
    QLabel *countLine() const { return m_countLine; }
    TradeQuickNumPage *partRow() const { return m_parts; }
    QLabel *amountLine() const { return m_amountLine; }
    RaisedButton *orderButton() const { return m_order; }
    QWidget *sharesView() const { return m_shares; }

protected:
    TradeNewFormPage(bool buy, QWidget *parent);
    // Builds the rows over the side's controller (called by the side's page).
    void build(TradeNewFormLogic *logic);

    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void redraw();
    void rebuildDigits();
    void redrawShares();
    void fitAmountLine();
    // The boxes' width in the column as placed now; builds the rows again when it changed.
    int fittingFieldWidth() const;
    int scrollBarExtent() const;
    void fitColumn();
    // The column's least width in the form as wide as it is now.
    void placeColumn();
    QString countText() const;
    QString amountText() const;

    bool m_buy;
    TradeNewFormLogic *m_logic = nullptr;
    int m_builtDigits = -1;
    int m_captionWidth = 0; // the caption column in the language shown
    int m_fieldWidth = 0; // the boxes beside it
    int m_currencyRoom = 0; // the price row's room for the currency beside its box
    int m_columnWidth = 0; // the column as last placed; 0 before it was shown
    bool m_fitPending = false;
    QWidget *m_column = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    TradeWarnPage *m_warn = nullptr;
    MyAlertButtonPage *m_type = nullptr;
    SearchCodePopView *m_code = nullptr;
    QWidget *m_timeHolder = nullptr;
    QWidget *m_triggerRow = nullptr;
    MyAlertButtonPage *m_condition = nullptr;
    QWidget *m_triggerHolder = nullptr;
    MyAlertFieldPage *m_trigger = nullptr;
    MyAlertButtonPage *m_priceType = nullptr;
    QWidget *m_priceRow = nullptr;
    QWidget *m_priceHolder = nullptr;
    AddSubButtonPage *m_price = nullptr;
    QLabel *m_currency = nullptr;
    MyAlertButtonPage *m_market = nullptr;
    AddSubButtonPage *m_num = nullptr;
    QLabel *m_countLine = nullptr;
    TradeQuickNumPage *m_parts = nullptr;
    QLabel *m_amountLine = nullptr;
    OneLineFit::Keeper *m_amountFit = nullptr;
    RaisedButton *m_order = nullptr;
    QWidget *m_sharesHolder = nullptr;
    QPointer<QWidget> m_shares;
};
