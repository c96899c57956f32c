#pragma once
// Formatting of money, quantities and amounts, the account-frozen check, e-mail masking and
// the opening of web pages: the rules every screen shares.

#include <QObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "utils/common/editing_value.h"

class QUrl;

class AppTool
{
public:
    using Params = QList<QPair<QString, QVariant>>;
    // What getFixed needs to know of an instrument.
    struct InstrumentKind
    {
        qint64 stockType = 0; // the instrument's "stockType" (0 when it has none)
        QString marketNo;
    };
    using InstrumentLookup = std::function<std::optional<InstrumentKind>(const QString &innerCode)>;
    // Answers the logged-in user's account state (2 frozen; nothing when no state is stored).
    using AccountStateSource = std::function<void(std::function<void(std::optional<qint64>)>)>;

    AppTool() = default;

    // `value` with exactly `digits` decimals, rounding the exact double to nearest, ties away
    // from zero; "--" for a value that is not finite.
    static QString toFixed(double value, int digits);
    // Decimal or exponent notation with surrounding white space; nothing for anything else.
    static std::optional<double> parseNumber(const QString &text);
    // The shortest text that reads back as `value`; whole values keep ".0".
    static QString doubleToString(double value);

    // Groups the integer part with ","; with `toFixed` the value is first written with that
    // many decimals (an empty text counts as 0). Nothing when a text is not a number.
    static std::optional<QString> tryFormatMoney(const QVariant &value,
                                                 std::optional<int> toFixed = std::nullopt);
    // As tryFormatMoney; an empty text when the value is not a number.
    static QString formatMoney(const QVariant &value, std::optional<int> toFixed = std::nullopt);

    // `quantity` rounded down to whole lots, at least one lot; unchanged when already whole.
    static QString stockCount(qint64 quantity, qint64 lot);
    static double doubleToDouble(int digits, double value);
    // Removes group commas, then as doubleToDouble; nothing when the rest is not a number.
    static std::optional<double> stringToDouble(const QString &text, int digits);
    static QString twoDecimalPoint(double value);

    // Exact decimals for money amounts. A plain decimal is an optional "-", digits and an
    // optional "." with digits ("12." and ".5" count; group "," are dropped first).
    // normalDecimal writes it without separators, leading zeros or a bare point ("0012." →
    // "12", ".50" → "0.50", "-0" → "0"); nothing for anything else.
    static std::optional<QString> normalDecimal(const QString &text);
    // -1, 0 or 1 as `a` is below, equal to or above `b`, compared digit by digit; nothing when
    // either is not a plain decimal.
    static std::optional<int> compareDecimal(const QString &a, const QString &b);
    // The shortest plain decimal that reads back as `value` ("0.1", "1000000", "-50");
    // nothing when it is not finite.
    static std::optional<QString> decimalOf(double value);
    // A plain decimal cut toward zero to exactly `digits` decimals ("1234.567" → "1234.56",
    // "-0.001" → "0.00"); nothing when it is not a plain decimal.
    static std::optional<QString> cutDecimal(const QString &text, int digits);
    // "--" for an empty or zero amount, else the grouped amount and the currency.
    static std::optional<QString> getOptionStr(const QString &text, const QString &currency = {},
                                               int toFixed = 2);
    static std::optional<QString> getEndResultStr(const QString &text,
                                                  const QString &cny = QStringLiteral("HKD"),
                                                  int toFixed = 2);
    // "abc@x.com" → "a*****c@x.com"; local parts of one or two characters stay as they are.
    static QString emailStar(const QString &text);

    // The text with the caret at its start, at its end (the price steppers place it so).
    static EditingValue cursorLeft(const QString &text);
    static EditingValue cursorRight(const QString &text);

    // Answers (later, on the event loop) whether the logged-in user's account is frozen.
    void isAccountFreeze(std::function<void(bool frozen)> done) const;
    // Toast "当前状态不能操作此功能！".
    void showFreezeTips() const;
    // Runs `action` once the account is known not to be frozen; a frozen account gets the
    // freeze notice instead. Nothing runs once `context` is gone. With `busy` (a flag of
    // `context`), it is true from the call to the answer and a call meanwhile is dropped.
    void unlessFrozen(QObject *context, std::function<void()> action, bool *busy = nullptr) const;
    // Opens an http or https address in the system browser; anything else is refused.
    // Answers true when the platform accepted the address.
    bool launchInWebViewOrVC(const QString &address) const;
    // Opens an export page of the account service with the session fields added to `params`.
    bool launchExportWeb(const QString &path, const Params &params = {}) const;
    // The address launchExportWeb opens (holds the session token: never log it).
    static QString exportWebAddress(const QString &path, const Params &params);

    // The platform call that opens an address (tests replace it); an empty function restores
    // the system browser.
    static void setUrlOpener(std::function<bool(const QUrl &)> opener);
    // Where getFixed finds instruments by inner code (the reference store installs it).
    static void setInstrumentLookup(InstrumentLookup lookup);
    static std::optional<InstrumentKind> findInstrument(const QString &innerCode);
    // Where isAccountFreeze reads the account state (the application installs the local
    // database's user row); without a source the account counts as not frozen.
    static void setAccountStateSource(AccountStateSource source);
};

// Price decimals of an instrument: 3 for Hong Kong (market "103") and stock type 6, else 2
// (also for an inner code the reference store does not hold).
int getFixed(const QString &innerCode);
