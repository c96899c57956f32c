#pragma once
// The controller both quick-order forms share: loading an instrument (reference store, quote
// snapshot, trading rules), following its quotes, placing one limit order over the trading
// socket and the form's keys and input handlers. The buy and sell controllers fill in what
// differs: sizing, checks, direction and clearing.

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "kit/logic.h"
#include "pages/trade/quick_new/quick_new_form_state.h"

class YsHqInfo;
struct DBUser;
struct EventKeyBoard;

class QuickNewFormLogic : public kit::Logic
{
    Q_OBJECT
public:
    virtual QuickNewFormState &form() = 0;
    const QuickNewFormState &form() const { return const_cast<QuickNewFormLogic *>(this)->form(); }

    void onInit() override;
    // Loads the instrument the dialog was opened on, if any.
    void onReady() override;
    void onClose() override;

    // --- the instrument --------------------------------------------------------------------
    void initUserInfo();
    // Loads the reference store's entry for `info` (nothing when the store holds none).
    void getStockData(const std::shared_ptr<StockInfo> &info);
    void getStockTick(const QString &innerCode);
    void getMinChange();
    // A refused or unreadable rules reply: says why; a form without rules of its instrument
    // goes back to no instrument.
    void rulesRefused(const QString &reason);
    // The rules held stay after a failed reload: what the reset before it cleared is restored.
    virtual void rulesKept() { recomputeAmount(); }
    void configureStockInfo(const std::shared_ptr<StockInfo> &info);
    void handleMarket(const YsHqInfo &quote);

    // --- placing an order ------------------------------------------------------------------
    // buyOrder / sellOrder.
    void placeOrder();
    QString getEndPopPrice() const;
    // Adds the instrument to the server watch list unless it is on it already.
    void addStockOptional();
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

    // The side's money figure after an edit: getDepositResult or getEstimateFounds.
    virtual void recomputeAmount() = 0;
    virtual void cleanData() = 0;
    // 1 buy, 2 sell.
    virtual int direction() const = 0;

protected:
    explicit QuickNewFormLogic(QObject *parent = nullptr);

    // The side's parts of the rules reply and of the placement.
    virtual void resetBeforeRules() { }
    virtual void applyRules() = 0;
    virtual bool orderJudge() = 0;
    virtual bool stepPrice(bool up) = 0;
    virtual bool stepNumber(bool up) = 0;
    // The sell form reads the user before the account.
    virtual bool readsUser() const { return false; }
    virtual void onUserRead(const DBUser &) { }
    // The quantity as the confirmation shows it (`digits` without ",").
    virtual QString confirmQuantity(const QString &digits) const = 0;
    // Reads a number field: "," ignored, empty or not a number counts as 0.
    static double numberOf(const QString &text);

private:
    struct Draft
    {
        std::shared_ptr<StockInfo> stock;
        QString quantity; // without ","
        QString price;
        int digitInt = 2;
    };
    void readAccount();
    void openConfirmation();
    void confirmLimit();

    std::optional<Draft> m_draft;
    QPointer<QWidget> m_confirm;
    bool m_inFlight = false;
    bool m_checking = false;
};
