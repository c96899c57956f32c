#pragma once
// Controller of the currency-exchange dialog: the choice of the out currency with its
// available principal, the amount's separators, the checks and the one request per press.

#include "dialog/mine/exchange_state.h"
#include "kit/logic.h"

struct MainState;

class ExchangeLogic : public kit::Logic
{
    Q_OBJECT
public:
    static inline const QString kFormId = QStringLiteral("exchange_form");

    // `mainState`: the session state; by default the main window's.
    explicit ExchangeLogic(MainState *mainState = nullptr, QObject *parent = nullptr);

    ExchangeState &state() { return m_state; }
    bool submitting() const { return m_submitting; }

    // A currency tile was chosen: the available figure is read once, now.
    void changeIndex(int index);
    // The amount field changed: separators in the integer part, decimals as typed.
    void moneyChanged(const QString &text);
    void remarkChanged(const QString &text);
    // "提交申请": the checks, then one request; nothing while a request is in flight.
    void submitApply();
    void closeDialog();

    // The available figure of `fycash`: cut (never rounded) to whole cents, with separators.
    static QString availableFigure(double fycash);

signals:
    void closeRequested();

private:
    static void toast(const QString &text);

    ExchangeState m_state;
    MainState *m_mainState = nullptr;
    bool m_submitting = false;
};
