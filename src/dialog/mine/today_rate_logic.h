#pragma once
// Controller of the today's-rates dialog: fetches the rates once per opening and makes them
// the terminal's rate map, so every later lookup of a rate by name uses them.

#include "dialog/mine/today_rate_state.h"
#include "kit/logic.h"
#include "pages/main/rate.h"

struct RespRate;
struct SplashState;

class TodayRateLogic : public kit::Logic
{
    Q_OBJECT
public:
    static inline const QString kRatesId = QStringLiteral("today_rate_center");

    // `store`: the reference store whose rate map the rates replace; by default the one the
    // main window reads.
    explicit TodayRateLogic(SplashState *store = nullptr, QObject *parent = nullptr);

    TodayRateState &state() { return m_state; }

    void onInit() override;
    void getTodayRate();
    // Applies a successful reply: a reply with rows replaces the whole map (the first row of a
    // name wins); a reply without rows keeps the map the terminal has.
    void applyRates(const RespRate &reply);
    // The close icon and the button.
    void getTodayRateCancel();

    // The rate map built from `rows`: the first row of each name.
    static RateMap mapOf(const RespRate &reply);

signals:
    void closeRequested();

private:
    void fillFrom(const RateMap &rates);

    TodayRateState m_state;
    SplashState *m_store = nullptr;
};
