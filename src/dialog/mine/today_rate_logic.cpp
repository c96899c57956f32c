/*
 * Requests the rates when the controller starts and passes a successful reply to applyRates(),
 * which updates the shared store, copies four rates into the dialog's state and then notifies the
 * view. A failed request only shows the server's message as a toast and leaves the store and the
 * state as they were.
 */
#include "dialog/mine/today_rate_logic.h"

#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/splash/splash_state.h"
#include "services/api/market_api.h"

TodayRateLogic::TodayRateLogic(SplashState *store, QObject *parent)
    : kit::Logic(parent)
    , m_store(store)
{
    // With neither a given store nor a main controller m_store stays null; fetched rates then
    // still reach the dialog, but no shared map.
    if (!m_store) {
        if (auto *main = kit::Registry::instance().find<MainLogic>())
            m_store = &main->splashState();
    }
}

void TodayRateLogic::onInit() { getTodayRate(); }

void TodayRateLogic::getTodayRate()
{
    // The reply may come after the dialog has closed; the guarded pointer is null by then and the
    // reply is dropped.
    QPointer<TodayRateLogic> self(this);
    MarketApi::queryRate(
        [self](const RespRate &reply) {
            if (self)
                self->applyRates(reply);
        },
        [self](const BaseResponse &envelope) {
            if (!self)
                return;
            if (kit::Overlay *overlay = kit::Overlay::instance())
                overlay->toast(envelope.msg);
        });
}

RateMap TodayRateLogic::mapOf(const RespRate &reply)
{
    RateMap rates;
    for (const RateInfo &row : reply.data)
        rates.insertIfAbsent(row.name, row);
    return rates;
}

void TodayRateLogic::applyRates(const RespRate &reply)
{
    if (!reply.data.isEmpty()) {
        const RateMap rates = mapOf(reply);
        if (m_store)
            m_store->rateMaps = rates;
        fillFrom(rates);
    } else if (m_store) {
        // An empty list would turn every conversion into 1: the terminal keeps its rates.
        fillFrom(m_store->rateMaps);
    }
    update({ kRatesId });
}

void TodayRateLogic::fillFrom(const RateMap &rates)
{
    const auto pick = [&rates](const char *name, std::optional<QString> &field) {
        const RateInfo *entry = rates.find(QString::fromLatin1(name));
        // A missing or empty rate leaves the field as it was, so an absent one stays absent and
        // the page shows its placeholder.
        if (entry && !entry->value.isEmpty())
            field = entry->value;
    };
    pick("RATE_CNY_HKD_STOCK_BUY", m_state.cnyHkdBuy);
    pick("RATE_CNY_HKD_STOCK_SELL", m_state.cnyHkdSell);
    pick("RATE_CNY_CNH_STOCK_BUY", m_state.cnyCnhBuy);
    pick("RATE_CNY_CNH_STOCK_SELL", m_state.cnyCnhSell);
}

void TodayRateLogic::getTodayRateCancel() { emit closeRequested(); }
