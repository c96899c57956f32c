/*
 * Turns numbers and number texts into the figures that screens show, gates actions on the account
 * state and opens web pages. Doubles are rounded by toFixed, and doubleToDouble and stringToDouble
 * go through it too, so a rounded value and its text agree. normalDecimal, compareDecimal and
 * cutDecimal work on the digits themselves after readDecimal and involve no double. Three
 * process-wide hooks, held at the top and filled by the setters near the end, have no lock, so
 * setting one must not overlap with a call that reads it. A gated action runs through
 * unlessFrozen, then isAccountFreeze, then the action or showFreezeTips.
 */
#include "utils/common/app_tool.h"

#include <QDesktopServices>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/config/services_config.h"
#include "kit/overlay.h"
#include "services/api/version_api.h"
#include "utils/shared_prefs/pref_keys.h"
#include "utils/translation/translate.h"

namespace {

// Being local to the function, the static is built at the first call, so a setter works even while
// other static objects are still being initialised. The two holders below follow the same form.
std::function<bool(const QUrl &)> &urlOpener()
{
    static std::function<bool(const QUrl &)> opener;
    return opener;
}

AppTool::InstrumentLookup &instrumentLookup()
{
    static AppTool::InstrumentLookup lookup;
    return lookup;
}

AppTool::AccountStateSource &accountStateSource()
{
    static AppTool::AccountStateSource source;
    return source;
}

// Adds one unit in the last place of a string of decimal digits (with an optional "." in it).
QString incrementDigits(QString digits)
{
    // The carry moves left through the nines and skips the point: "1.99" turns into "1.90", then
    // "1.00", then "2.00", and the first digit that is not a 9 ends the walk.
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] == QLatin1Char('.'))
            continue;
        if (digits[i] == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            continue;
        }
        digits[i] = QChar(digits[i].unicode() + 1);
        return digits;
    }
    // Reached when no digit could absorb the carry: "9.99" is "0.00" by now and becomes "10.00".
    return QLatin1Char('1') + digits;
}

// Real numbers take doubleToString, so 5.0 reads "5.0"; an invalid or null value becomes the word
// "null". Both ungrouped money texts and query values are made here.
QString variantText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return AppTool::doubleToString(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        if (!value.isValid() || value.isNull())
            return QStringLiteral("null");
        return value.toString();
    }
}

} // namespace

QString AppTool::toFixed(double value, int digits)
{
    if (!std::isfinite(value))
        return QStringLiteral("--");
    // No double has more than 1074 fractional digits, so the upper limit costs no precision while
    // it bounds the buffer; a negative count is taken as 0.
    digits = std::clamp(digits, 0, 1074);
    // The exact decimal expansion of the double, then one rounding step on the digit after the
    // last kept one: a 5 there is either above half or an exact tie, and both round away from
    // zero. A double with n binary fractional digits has exactly n decimal ones, so printing
    // that many (and at least the digit after the last kept one) is exact, with no rounding by
    // printf — and far cheaper than always printing the longest possible expansion (1074).
    const double magnitude = std::fabs(value);
    int fractionDigits = 0;
    if (magnitude != 0) {
        int exponent = 0;
        const double fraction = std::frexp(magnitude, &exponent);
        // The value equals mantissa * 2^(exponent - 53), and trailing zero bits shorten its
        // fraction. For 0.375 the fraction is 0.75 and the exponent -1, the mantissa ends in 51
        // zero bits, and 53 + 1 - 51 gives 3 decimals.
        const auto mantissa = quint64(std::ldexp(fraction, 53));
        fractionDigits = std::max(0, 53 - exponent - std::countr_zero(mantissa));
    }
    const int precision = std::max(digits + 1, fractionDigits);
    // The largest double has 309 whole digits; the extra 320 hold them, the point and the closing
    // NUL.
    std::vector<char> buffer(size_t(precision) + 320);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, magnitude);
    const QString exact = QString::fromLatin1(buffer.data());
    const qsizetype point = exact.indexOf(QLatin1Char('.'));
    // With 0 digits the point is dropped as well. For 2 digits, 2.675 is stored as 2.67499..., so
    // the next digit is 4 and "2.67" stays; 0.125 is an exact tie and becomes "0.13".
    QString kept = exact.left(digits == 0 ? point : point + 1 + digits);
    const QChar next = exact.at(point + 1 + digits);
    if (next >= QLatin1Char('5'))
        kept = incrementDigits(kept);
    // Rounding ran on the magnitude, so the sign returns here. It follows the value and not the
    // text: -0.001 with 2 digits gives "-0.00".
    return value < 0 ? QLatin1Char('-') + kept : kept;
}

std::optional<double> AppTool::parseNumber(const QString &text)
{
    static const QRegularExpression number(
        QRegularExpression::anchoredPattern(
            QStringLiteral("\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*")),
        QRegularExpression::UseUnicodePropertiesOption);
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // A text can fit the pattern and still fail here, for example "1e999", which is past the range
    // of a double.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString AppTool::doubleToString(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    const double magnitude = std::fabs(value);
    // Very small and very large magnitudes switch to exponent notation; 0 is excluded so that it
    // reads "0.0".
    if (magnitude != 0 && (magnitude < 1e-6 || magnitude >= 1e21))
        return QString::number(value, 'e', QLocale::FloatingPointShortest);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    // Negative zero compares equal to 0, so only the sign bit tells the two apart.
    if (value == 0 && std::signbit(value))
        text = QStringLiteral("-0.0");
    return text;
}

std::optional<QString> AppTool::tryFormatMoney(const QVariant &value, std::optional<int> toFixed)
{
    QString text;
    const bool isText = value.typeId() == QMetaType::QString;
    if (toFixed) {
        double number = 0;
        if (isText) {
            const QString raw = value.toString();
            if (!raw.isEmpty()) {
                const std::optional<double> parsed = parseNumber(raw);
                if (!parsed)
                    return std::nullopt;
                number = *parsed;
            }
        } else {
            number = value.toDouble();
        }
        text = AppTool::toFixed(number, *toFixed);
    } else {
        const bool isReal
            = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
        if (isReal && !std::isfinite(value.toDouble()))
            return QStringLiteral("--");
        text = variantText(value);
    }
    if (text == QStringLiteral("--"))
        return text;
    // Matches each gap between digits that has a multiple of three digits after it: "1234567"
    // becomes "1,234,567". The \B keeps a comma from following a minus sign, so "-123456" becomes
    // "-123,456".
    static const QRegularExpression groups(QStringLiteral("\\B(?=(\\d{3})+(?!\\d))"));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString integerPart = point < 0 ? text : text.left(point);
    integerPart.replace(groups, QStringLiteral(","));
    if (point < 0)
        return integerPart;
    // Only the whole part was grouped; the decimals are attached unchanged, up to a second point
    // if the text has one.
    return integerPart + QLatin1Char('.') + text.mid(point + 1).section(QLatin1Char('.'), 0, 0);
}

QString AppTool::formatMoney(const QVariant &value, std::optional<int> toFixed)
{
    return tryFormatMoney(value, toFixed).value_or(QString());
}

QString AppTool::stockCount(qint64 quantity, qint64 lot)
{
    if (lot <= 0)
        return QString::number(quantity);
    qint64 remainder = quantity % lot;
    // The % operator takes the sign of the quantity. Adding the lot makes the subtraction below
    // round down for negatives too: -50 in lots of 100 leaves 50 and gives -100, which the minimum
    // then raises to 100.
    if (remainder < 0)
        remainder += lot;
    if (remainder == 0)
        return QString::number(quantity);
    qint64 result = quantity - remainder;
    // In lots of 100, 250 gives 200, while 50 gives 0 and is raised to 100. A quantity of 0 has no
    // remainder and was already returned as "0".
    if (result <= lot)
        result = lot;
    return QString::number(result);
}

double AppTool::doubleToDouble(int digits, double value)
{
    if (!std::isfinite(value))
        return value;
    return toFixed(value, digits).toDouble();
}

std::optional<double> AppTool::stringToDouble(const QString &text, int digits)
{
    QString plain = text;
    // Commas are dropped wherever they stand, not only between groups of three: "1,2,3" is read as
    // 123.
    plain.remove(QLatin1Char(','));
    const std::optional<double> parsed = parseNumber(plain);
    if (!parsed)
        return std::nullopt;
    return doubleToDouble(digits, *parsed);
}

QString AppTool::twoDecimalPoint(double value) { return toFixed(value, 2); }

namespace {

// A plain decimal taken apart: the sign, the whole digits without leading zeros and the
// decimal digits as written.
struct Decimal
{
    bool negative = false;
    // Empty for a magnitude below 1, never "0". compareDigits depends on this when it compares
    // lengths.
    QString whole;
    QString fraction;
    bool isZero() const
    {
        return whole.isEmpty()
            && std::all_of(fraction.begin(), fraction.end(), [](QChar c) { return c == u'0'; });
    }
};

// Accepts only a leading minus, ASCII digits and one point, so a plus sign, white space or an
// exponent gives nothing. "-0012.50" yields negative, whole "12" and fraction "50".
std::optional<Decimal> readDecimal(QString text)
{
    text.remove(QLatin1Char(','));
    Decimal d;
    qsizetype i = 0;
    if (text.startsWith(QLatin1Char('-'))) {
        d.negative = true;
        i = 1;
    }
    bool point = false;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        ++digits;
        if (point)
            d.fraction += c;
        else if (!(d.whole.isEmpty() && c == u'0'))
            d.whole += c;
    }
    // Refuses an empty text, "-" and ".", which pass the loop without a digit.
    if (digits == 0)
        return std::nullopt;
    // Zero never carries a sign, so "-0.00" and "0" compare equal and print alike.
    if (d.isZero())
        d.negative = false;
    return d;
}

// Compares magnitudes.
int compareDigits(const Decimal &a, const Decimal &b)
{
    // Without leading zeros the longer whole part is the larger number, so "1000" beats "999".
    // Equal lengths make the text comparison below a numeric one.
    if (a.whole.size() != b.whole.size())
        return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int c = a.whole.compare(b.whole); c != 0)
        return c < 0 ? -1 : 1;
    // Padding to a common length makes the fractions comparable as text: .5 against .45 becomes
    // "50" against "45", and .5 equals .50.
    const qsizetype n = std::max(a.fraction.size(), b.fraction.size());
    const QString fa = a.fraction.leftJustified(n, QLatin1Char('0'));
    const QString fb = b.fraction.leftJustified(n, QLatin1Char('0'));
    const int c = fa.compare(fb);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

} // namespace

std::optional<QString> AppTool::normalDecimal(const QString &text)
{
    const auto d = readDecimal(text);
    if (!d)
        return std::nullopt;
    QString out = d->negative ? QStringLiteral("-") : QString();
    out += d->whole.isEmpty() ? QStringLiteral("0") : d->whole;
    if (!d->fraction.isEmpty())
        out += QLatin1Char('.') + d->fraction;
    return out;
}

std::optional<int> AppTool::compareDecimal(const QString &a, const QString &b)
{
    const auto x = readDecimal(a);
    const auto y = readDecimal(b);
    if (!x || !y)
        return std::nullopt;
    // Different signs settle the order, as zero is never negative. With two negatives the larger
    // magnitude is the smaller number, hence the flip below.
    if (x->negative != y->negative)
        return x->negative ? -1 : 1;
    const int magnitude = compareDigits(*x, *y);
    return x->negative ? -magnitude : magnitude;
}

std::optional<QString> AppTool::decimalOf(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[400];
    const auto result
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // to_chars writes no closing NUL, so the length must be passed. normalDecimal then turns "-0"
    // into "0".
    return normalDecimal(QString::fromLatin1(buffer, result.ptr - buffer));
}

std::optional<QString> AppTool::cutDecimal(const QString &text, int digits)
{
    auto d = readDecimal(text);
    if (!d)
        return std::nullopt;
    // Extra decimals are cut without rounding and absent ones filled with zeros: with 2 digits,
    // "1.239" becomes "1.23" and "5" becomes "5.00".
    d->fraction
        = d->fraction.left(qMax(0, digits)).leftJustified(qMax(0, digits), QLatin1Char('0'));
    // The cut can turn a non-zero amount into zero, so the sign is checked again after
    // readDecimal's own check.
    if (d->isZero())
        d->negative = false;
    QString out = d->negative ? QStringLiteral("-") : QString();
    out += d->whole.isEmpty() ? QStringLiteral("0") : d->whole;
    if (digits > 0)
        out += QLatin1Char('.') + d->fraction;
    return out;
}

std::optional<QString> AppTool::getOptionStr(const QString &text, const QString &currency,
                                             int toFixed)
{
    if (text.isEmpty())
        return QStringLiteral("--");
    const std::optional<double> value = stringToDouble(text, toFixed);
    if (!value)
        return std::nullopt;
    // The test runs on the rounded value, so "0.004" with 2 decimals also reads "--".
    if (*value == 0)
        return QStringLiteral("--");
    const std::optional<QString> money = tryFormatMoney(text, toFixed);
    if (!money)
        return std::nullopt;
    return *money + currency;
}

// Follows the same steps as getOptionStr but puts a space before the currency: "1234.5" gives
// "1,234.50 HKD" with the defaults.
std::optional<QString> AppTool::getEndResultStr(const QString &text, const QString &cny,
                                                int toFixed)
{
    if (text.isEmpty())
        return QStringLiteral("--");
    const std::optional<double> value = stringToDouble(text, toFixed);
    if (!value)
        return std::nullopt;
    if (*value == 0)
        return QStringLiteral("--");
    const std::optional<QString> money = tryFormatMoney(text, toFixed);
    if (!money)
        return std::nullopt;
    return *money + QLatin1Char(' ') + cny;
}

QString AppTool::emailStar(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QStringList pieces = text.split(QLatin1Char('@'));
    QString local = pieces.first();
    // The mask is five stars whatever the length, so the result does not show how long the local
    // part was.
    if (local.size() > 2)
        local = local.left(1) + QStringLiteral("*****") + local.right(1);
    // Without an at sign there is no domain to keep: the masked text alone.
    if (pieces.size() == 1)
        return local;
    return local + QLatin1Char('@') + pieces.last();
}

EditingValue AppTool::cursorLeft(const QString &text) { return { text, 0 }; }

EditingValue AppTool::cursorRight(const QString &text) { return { text, int(text.size()) }; }

// The action must not be empty, since it is called unchecked. An installed account state source
// has to answer in the end, or the busy flag stays set and later calls are dropped.
void AppTool::unlessFrozen(QObject *context, std::function<void()> action, bool *busy) const
{
    if (busy) {
        if (*busy)
            return;
        *busy = true;
    }
    // The flag belongs to the context, so this guard must be tested before the flag is touched:
    // once the context is gone, the pointer dangles.
    QPointer<QObject> alive(context);
    isAccountFreeze([alive, busy, action = std::move(action)](bool frozen) {
        if (!alive)
            return;
        // Cleared before the action runs, so the action itself may start another guarded call with
        // the same flag.
        if (busy)
            *busy = false;
        if (frozen) {
            AppTool().showFreezeTips();
            return;
        }
        action();
    });
}

// Only state 2 counts as frozen. With a source installed, the moment of the answer is up to that
// source.
void AppTool::isAccountFreeze(std::function<void(bool)> done) const
{
    auto answer = [done](std::optional<qint64> state) {
        // A missing state counts as 1: not frozen.
        if (done)
            done(state.value_or(1) == 2);
    };
    if (accountStateSource()) {
        accountStateSource()(answer);
        return;
    }
    // No source: answer later on the event loop, as the database would.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [answer] { answer(std::nullopt); }, Qt::QueuedConnection);
}

void AppTool::showFreezeTips() const
{
    // Without an overlay instance the notice is skipped silently.
    if (kit::Overlay *overlay = kit::Overlay::instance())
        overlay->toast(tr_("当前状态不能操作此功能！"));
}

bool AppTool::launchInWebViewOrVC(const QString &address) const
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    bool launched = false;
    // The scheme test keeps other kinds of address, such as file or mailto, from
    // QDesktopServices::openUrl, which would pass them to their own handlers. A replaced opener
    // sees only addresses that passed it.
    if (url.isValid() && !url.host().isEmpty()
        && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))) {
        launched = urlOpener() ? urlOpener()(url) : QDesktopServices::openUrl(url);
    }
    // The address carries the session and the user id in its query: it is written nowhere.
    if (!launched)
        qWarning("Could not launch the web address");
    return launched;
}

QString AppTool::exportWebAddress(const QString &path, const Params &params)
{
    Params entries = params;
    // Replaces the first entry with the key in its place, or appends a new one. The four session
    // fields are set after the caller's parameters are copied, so a caller's value under one of
    // those keys is overwritten.
    auto setEntry = [&entries](const QString &key, const QVariant &value) {
        for (auto &entry : entries) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        entries.append({ key, value });
    };
    setEntry(QStringLiteral("marketNo"), QStringLiteral("PC_Vexlo"));
    setEntry(QStringLiteral("versionNo"), VersionApi::getCurBuildVersion());
    setEntry(QStringLiteral("token"), Prefs::token());
    setEntry(QStringLiteral("uid"), Prefs::userId());

    QString query;
    for (const auto &[key, value] : std::as_const(entries)) {
        // Only values are percent-encoded; keys are written as given and must already be fit for a
        // query. The characters !*'() stay unencoded.
        query += key + QLatin1Char('=')
            + QString::fromLatin1(QUrl::toPercentEncoding(variantText(value), "!*'()"))
            + QLatin1Char('&');
    }
    // Removes the last "&". The query cannot be empty here, as four fields were just set.
    query.chop(1);
    return ServicesConfig::financeApiBaseUrl() + path + QLatin1Char('?') + query;
}

bool AppTool::launchExportWeb(const QString &path, const Params &params) const
{
    return launchInWebViewOrVC(exportWebAddress(path, params));
}

void AppTool::setUrlOpener(std::function<bool(const QUrl &)> opener)
{
    urlOpener() = std::move(opener);
}

void AppTool::setInstrumentLookup(InstrumentLookup lookup)
{
    instrumentLookup() = std::move(lookup);
}

std::optional<AppTool::InstrumentKind> AppTool::findInstrument(const QString &innerCode)
{
    // Without a lookup each code is unknown, and getFixed then falls back to 2 decimals.
    return instrumentLookup() ? instrumentLookup()(innerCode) : std::nullopt;
}

void AppTool::setAccountStateSource(AccountStateSource source)
{
    accountStateSource() = std::move(source);
}

int getFixed(const QString &innerCode)
{
    const std::optional<AppTool::InstrumentKind> stock = AppTool::findInstrument(innerCode);
    if (!stock)
        return 2;
    if (stock->stockType == 6 || stock->marketNo == QStringLiteral("103"))
        return 3;
    return 2;
}
