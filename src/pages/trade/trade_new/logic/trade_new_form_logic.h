#pragma once
// The controller both docked order forms share: loading an instrument (reference store, quote
// snapshot, trading rules), following its quotes, placing an order (limit orders over the
// trading socket, algorithmic ones over HTTP) and the form's keys and input handlers. The buy
// and sell controllers fill in what differs: sizing, checks, direction and clearing.

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "kit/logic.h"
#include "pages/trade/trade_new/logic/form_focus_node.h"
#include "pages/trade/trade_new/logic/trade_new_form_state.h"

class YsHqInfo;
struct EventKeyBoard;
struct SplashState;

class TradeNewFormLogic : public kit::Logic
{
    Q_OBJECT
public:
    // Anchors of the four drop-down fields; the view attaches them.
    FormFocusNode typeKey;
    FormFocusNode priceTypeKey;
    FormFocusNode marketKey;
    FormFocusNode conditionKey;

    virtual TradeNewFormState &form() = 0;
    const TradeNewFormState &form() const
    {
        return const_cast<TradeNewFormLogic *>(this)->form();
    }

    void onInit() override;
    void onClose() override;

    // --- the instrument --------------------------------------------------------------------
    void initUserInfo();
    void algorithmSwitch();
    void initStartAndEndTime(qint64 marketType);
    // Loads the instrument of `innerCode` from the reference store (nothing when it holds none).
    void clickStock(const QString &innerCode);
    // A choice of the code search: loads it and shows it in the trade page.
    void getStockData(const std::shared_ptr<StockInfo> &stock);
    void getStockTick(const QString &innerCode);
    void getMinChange();
    void configureStockInfo();
    void handleMarket(const YsHqInfo &quote);

    // --- placing an order ------------------------------------------------------------------
    // buyOrder / sellOrder.
    void placeOrder();
    QString getEndPopPrice() const;
    // Adds the instrument to the server watch list unless it is on it already.
    void addStockOptional(bool withLoading = true);
    // True from the confirmation of an order until its answer or failure.
    bool orderInFlight() const { return m_inFlight; }

    // --- keys and inputs -------------------------------------------------------------------
    void onKey(const EventKeyBoard &event);
    void keyBoardUp();
    void keyBoardDown();
    void enterKeyBoard();
    void configureFocus();
    void configureClickFocus(int index);
    virtual void switchPartIndex(int index) = 0;
    void pricePlusOrReduce(bool up);
    void numberPlusOrReduce(bool up);
    void numberChange(const QString &text);
    void codeAndNameChange();
    void selectTradeType();
    void selectPriceType();
    void selectMarketType();
    void selectConditionType();
    void chooseTradeType(int index);
    void showTime(int which);
    // Stores a time chosen in the picker: today's date with `hour` and `minute`.
    void setTime(int which, int hour, int minute);

    // The sizing figure of the side: can-buy count and margin, or the estimated amount.
    virtual void recomputeSizing() = 0;
    virtual void cleanData() = 0;
    // 1 buy, 2 sell.
    virtual int direction() const = 0;

protected:
    explicit TradeNewFormLogic(QObject *parent = nullptr);

    SplashState *splashState() const;
    // The side's parts of the rules reply and of the placement.
    virtual void applyRules() = 0;
    virtual bool orderJudge() = 0;
    virtual bool algoJudge() = 0;
    virtual bool stepPrice(bool up) = 0;
    virtual bool stepNumber(bool up) = 0;
    virtual void resetBeforeRules() { }
    virtual void rivalPricesFrom(const StockInfo &stock, QList<double> &levels) const = 0;
    virtual void onUserRead(const DBUser &) { }
    virtual void subscribeSide() { }
    // Requests the rules of the chosen instrument; `apply` runs with them when they are still
    // the chosen instrument's. Nothing is requested without an instrument.
    void requestRules(std::function<void()> apply);
    // A refused or unreadable rules reply: says why; a form without rules of its instrument
    // goes back to no instrument.
    void rulesRefused(const QString &reason);
    // The rules held stay after a failed reload: what the reset before it cleared is restored.
    virtual void rulesKept() { recomputeSizing(); }

    // The values the confirmation showed, sent on confirmation.
    struct Draft
    {
        std::shared_ptr<StockInfo> stock;
        int typeIndex = 0;
        int priceIndex = 0;
        int marketIndex = 0;
        int conditionIndex = 0;
        QString quantity; // without ","
        QString price;
        QString triggerPrice;
        QString startTime;
        QString endTime;
        int digitInt = 2;
    };

private:
    void askAccountThen(std::function<void()> next);
    void openConfirmation();
    void confirmLimit();
    void confirmAlgo();
    void openPopup(FormFocusNode &anchor, const QStringList &items, int height, int width,
                   std::function<void(int)> choose);
    void finishOrder() { m_inFlight = false; }

    std::optional<Draft> m_draft;
    QPointer<QWidget> m_confirm;
    bool m_inFlight = false;
    bool m_checking = false;
};
