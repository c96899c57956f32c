/*
 * Works out the money figures of option contracts from the underlying's prices. optionMarketOf()
 * wraps StateA as a set of price lookups, and OptionFigures reads prices through them, keeping
 * each answer it got. contract() fills one row with its prices, fee, exercises, settlement and
 * profit; flows() runs it over every row and turns the results into dated money movements. Because
 * kept prices are not refreshed, an OptionFigures object shows the market as it was when first
 * asked.
 */
#include "option_contracts.h"
#include "cents.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

#include "price_steps.h"
#include "state_a.h"
#include "state_b.h"

namespace peer {

namespace {

QDate dateOf(const QJsonValue &v)
{
    // Only the first ten characters count, so a date with a time behind it is read too; any other
    // text gives an invalid QDate, which closeOn() answers with nothing.
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// A finite number from a text; nothing for any other text.
std::optional<double> amountOf(const QJsonValue &v)
{
    bool ok = false;
    const double x = v.isDouble() ? v.toDouble() : v.toString().trimmed().toDouble(&ok);
    if ((!ok && !v.isDouble()) || !std::isfinite(x))
        return std::nullopt;
    return x;
}

// "5%" as 0.05.
double rateOf(const QJsonValue &v)
{
    // The rate has to come as text; one that can't be read counts as 0, which makes the option fee
    // 0.
    QString text = v.toString().trimmed();
    const bool percent = text.endsWith(QLatin1Char('%'));
    if (percent)
        text.chop(1);
    const double x = amountOf(text).value_or(0);
    return percent ? x / 100.0 : x;
}

QString priceText(double v) { return QString::number(v, 'f', 4); }
QString whole(double v) { return QString::number(std::llround(std::max(0.0, v))); }

} // namespace

QDate optionExpiry(const QDate &tradeDate, int months)
{
    // addMonths() stops at the end of a shorter month: 31 January plus one month is the last day
    // of February.
    return MarketCalendar::tradingDayFrom(tradeDate.addMonths(months));
}

QDate optionExercisableFrom(const QDate &tradeDate)
{
    return MarketCalendar::tradingDayFrom(tradeDate.addDays(30));
}

OptionMarket optionMarketOf(const StateA &a)
{
    // The lookups hold `a` by reference, so the StateA must outlive the OptionMarket and any
    // OptionFigures built on it.
    return OptionMarket {
        [&a](const QString &code) { return a.seriesOf(code); },
        [&a](const QString &code) -> std::optional<double> {
            if (const auto day = a.dayFigures(code))
                return day->last;
            return std::nullopt;
        },
        [&a](const QString &code) { return a.marketTypeOf(code); },
        [&a](const QString &code) { return a.stepType(code); },
    };
}

OptionFigures::OptionFigures(OptionMarket market)
    : m_market(std::move(market))
{ }

std::optional<double> OptionFigures::last(const QString &innerCode)
{
    const auto it = m_last.constFind(innerCode);
    if (it != m_last.cend())
        return *it;
    const std::optional<double> price = m_market.last(innerCode);
    // A missing price is kept as well, so the market is asked once per code and all rows of one
    // run see the same price.
    m_last.insert(innerCode, price);
    return price;
}

std::optional<double> OptionFigures::closeOn(const QString &innerCode, const QDate &day)
{
    if (!day.isValid())
        return std::nullopt;
    auto it = m_series.find(innerCode);
    if (it == m_series.end())
        it = m_series.insert(innerCode, m_market.series(innerCode));
    if (!it->has_value())
        return std::nullopt;
    // The day under way (or a later one) stands where the snapshot does.
    if (day >= (*it)->point().day)
        return last(innerCode);
    // A past close is brought to the market's price step, so that it is a price the underlying
    // could trade at; a step type of 0 or less leaves it as it is.
    const int steps = m_market.stepType(innerCode);
    const double close = (*it)->closeOn(day);
    return steps > 0 ? onStep(steps, close) : close;
}

QList<OptionFlow> OptionFigures::flows(const QJsonArray &contracts)
{
    QList<OptionFlow> out;
    for (const QJsonValue &v : contracts) {
        // Recomputed first, so the movements agree with the figures contract() shows.
        const QJsonObject row = contract(v.toObject());
        const int status = row.value("status").toInt();
        const auto fee = amountOf(row.value("optionFee"));
        if ((status == 2 || status == 7 || status == 5) && fee && *fee > 0)
            out.append({ 26, dateOf(row.value("tradeDate")), *fee });
        for (const QJsonValue &e : row.value("optionexerciseList").toArray()) {
            const QJsonObject exercise = e.toObject();
            // exerciseClearSum is in the underlying's currency and needs the rate; settleMoney
            // below is already in HKD.
            const double sum = amountOf(exercise.value("exerciseClearSum")).value_or(0)
                * amountOf(exercise.value("HKDsellRate")).value_or(0);
            if (sum > 0)
                out.append({ 25, dateOf(exercise.value("exerciseDate")), cents(sum) });
        }
        const auto settled = amountOf(row.value("settleMoney"));
        if (status == 5 && settled && *settled > 0)
            out.append({ 25, dateOf(row.value("stopDate")), *settled });
    }
    // Stable, so movements of one day keep the order they were added in, a contract's fee ahead of
    // its income.
    std::stable_sort(out.begin(), out.end(),
                     [](const OptionFlow &x, const OptionFlow &y) { return x.date < y.date; });
    return out;
}

QJsonObject OptionFigures::contract(QJsonObject row)
{
    const QString code = row.value("innerCode").toString();
    const int type = m_market.marketType(code);
    const QDate tradeDate = dateOf(row.value("tradeDate"));

    const std::optional<double> now = last(code);
    if (now)
        row.insert("price", *now);
    // The opening price is the close of the trading day before the trade date; when there is none,
    // the row's own openPrice stands.
    if (const auto open = closeOn(
            code, tradeDate.isValid() ? MarketCalendar::previousTradingDay(tradeDate) : QDate())) {
        row.insert("openPrice", *open);
    }
    const double open = row.value("openPrice").toDouble();
    const bool call = row.value("mType").toInt() == 1;
    // What one unit of nominal settles at `price`.
    const auto payoff = [open, call](double price) {
        if (!(open > 0))
            return 0.0;
        // A call opened at 10 pays 0.2 per unit at 12, so a nominal of 100000 gives 20000; a put
        // there pays 0.
        return std::max(0.0, (call ? price - open : open - price) / open);
    };
    const double sellRate = StateB::demoRate(type, false);
    const double buyRate = StateB::demoRate(type, true);

    // The exercises: each at the underlying's close on its day.
    double exercised = 0, settledHkd = 0;
    // Besides filling the entry, this adds its HKD value to settledHkd. Without a price for the
    // day the entry comes back unchanged and adds nothing.
    const auto exercise = [&](QJsonObject e) {
        const double nominal = amountOf(e.value("nominalPrincipal")).value_or(0);
        if (const auto price = closeOn(code, dateOf(e.value("exerciseDate")))) {
            const double sum = cents(nominal * payoff(*price));
            e.insert("exercisePrice", priceText(*price));
            e.insert("exerciseClearSum", moneyText(sum));
            e.insert("HKDsellRate", QString::number(sellRate, 'f', 4));
            settledHkd += sum * sellRate;
        }
        return e;
    };
    QJsonArray done;
    for (const QJsonValue &v : row.value("optionexerciseList").toArray()) {
        done.append(exercise(v.toObject()));
        exercised += amountOf(v.toObject().value("nominalPrincipal")).value_or(0);
    }
    row.insert("optionexerciseList", done);
    double reviewing = 0;
    if (row.value("checkOptionexerciseList").isObject()) {
        const QJsonObject review = row.value("checkOptionexerciseList").toObject();
        if (review.value("id").toInteger() != 0) {
            // Under review: priced as of its day, settled once it is approved.
            const double before = settledHkd;
            row.insert("checkOptionexerciseList", exercise(review));
            settledHkd = before;
            reviewing = amountOf(review.value("nominalPrincipal")).value_or(0);
        }
    }

    const std::optional<double> principal = amountOf(row.value("principal"));
    if (!principal || *principal <= 0)
        return row;
    const int status = row.value("status").toInt();
    // The fee is converted at the buying rate, payouts at the selling rate: 100000 at "5%" and a
    // rate of 1 costs 5000.
    const double fee = cents(*principal * rateOf(row.value("optionRate")) * buyRate);
    row.insert("optionFee", moneyText(fee));
    const double held = std::max(0.0, *principal - exercised);
    row.insert("principalAppleXq", whole(reviewing));
    if (status == 5) {
        const QDate stopDate = dateOf(row.value("stopDate"));
        const auto final = closeOn(code, stopDate);
        // A contract that ended before it could be exercised pays nothing.
        const QDate exercisable = dateOf(row.value("canNominalDate"));
        const bool pays = !exercisable.isValid() || stopDate >= exercisable;
        // With 60000 held, a payoff of 0.2 and a rate of 1 this is 12000; no close on the stop
        // date gives 0.
        const double settled = final && pays ? cents(held * payoff(*final) * sellRate) : 0;
        row.insert("lastPrice", final ? priceText(*final) : QString());
        row.insert("settleMoney", moneyText(settled));
        row.insert("ykmoney", moneyText(settled + settledHkd - fee));
        row.insert("canNominalPrincipal", QString());
        row.insert("canNominalPrice", QString());
        return row;
    }
    row.insert("lastPrice", QString());
    row.insert("settleMoney", QString());
    if (status == 2 || status == 7) {
        // In force: what may still be exercised, at the price an exercise would take now.
        row.insert("canNominalPrincipal", whole(held - reviewing));
        row.insert("canNominalPrice", now ? priceText(*now) : QString());
        // Values everything not yet exercised, the part under review included, since its own sum
        // was left out of settledHkd. Without a price the profit is the settled exercises less the
        // fee.
        const double atNow = now ? held * payoff(*now) * sellRate : 0;
        row.insert("ykmoney", moneyText(atNow + settledHkd - fee));
    } else {
        // Not in force yet: nothing to exercise and nothing gained or lost.
        row.insert("canNominalPrincipal", QString());
        row.insert("canNominalPrice", QString());
        row.insert("ykmoney", QString());
    }
    return row;
}

} // namespace peer
