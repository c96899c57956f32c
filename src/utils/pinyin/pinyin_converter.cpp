/*
 * Turns names into search keys: key() simplifies a name and hands it to keyOfSimplified(), which
 * walks the text twice, once for the initials and once for the full reading. The singleton loads
 * the conversion dictionaries once and records which characters start an entry, so mayConvert()
 * can spare other texts the conversion. The static functions do no conversion and expect
 * simplified text. A failed load or conversion leaves the text as it was, so a key is still built
 * from it.
 */
#include "utils/pinyin/pinyin_converter.h"

#include <QDebug>
#include <QFile>
#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Dict.hpp>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>

#include "utils/pinyin/pinyin_table.h"
#include "utils/pinyin/pinyin_words.h"

namespace {

// Separates the texts of one batch conversion; a text that holds it is converted on its own.
constexpr QChar kSeparator = QChar(0x1F);

// Chosen at compile time, so each kind of walk is its own instantiation of appendReading().
enum class Part { Initials, Full };

// Walks `text` by code point; a known word starting at a Chinese character gives its syllables,
// any other Chinese character its single reading.
template <Part part> void appendReading(const QString &text, QString &out)
{
    const PinyinWords &words = PinyinWords::instance();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        char32_t cp = c.unicode();
        qsizetype width = 1;
        // A character outside the BMP takes two UTF-16 units, which must be consumed together. A
        // lone surrogate keeps width 1 and is copied like other text, because isChinese() rejects
        // the surrogate range.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text.at(i + 1));
            width = 2;
        }
        if (!PinyinTable::isChinese(cp)) {
            out.append(QStringView(text).mid(i, width));
            i += width;
            continue;
        }
        // Words are indexed by a single QChar, so a surrogate pair cannot start one. startsWord()
        // spares the substring copies and lookups below for a character that begins no word.
        if (width == 1 && words.startsWord(c)) {
            const QStringList *found = nullptr;
            // The longest candidate is tried first, so "长城汽车" is found as one word of four before
            // "长城" gets its turn. The bound by n - i keeps the candidate inside the text near its
            // end.
            qsizetype len = std::min<qsizetype>(words.longest(), n - i);
            for (; len >= 1; --len) {
                found = words.find(text.mid(i, len));
                if (found)
                    break;
            }
            if (found) {
                for (const QString &syllable : *found) {
                    // at(0) relies on the word table holding no empty syllable.
                    if constexpr (part == Part::Initials)
                        out.append(syllable.at(0));
                    else
                        out.append(syllable);
                }
                // The break left `len` at the matched length, so the whole word is skipped and
                // none of its characters is read a second time.
                i += len;
                continue;
            }
        }
        const QLatin1StringView reading = PinyinTable::reading(cp);
        if constexpr (part == Part::Initials) {
            // front() needs a non-empty reading. A character without one leaves no trace in the
            // initials, while the full reading below marks its place with a blank.
            if (!reading.isEmpty())
                out.append(QLatin1Char(reading.front()));
        } else {
            if (reading.isEmpty())
                out.append(QLatin1Char(' '));
            else
                out.append(reading);
        }
        i += width;
    }
}

// The first path that exists wins. Only existence is tested here; a file that cannot be used shows
// up as an exception in the constructor.
QString openccConfig()
{
    for (const QString &candidate : { QStringLiteral("/usr/share/opencc/t2s.json"),
                                      QStringLiteral("/usr/local/share/opencc/t2s.json") }) {
        if (QFile::exists(candidate))
            return candidate;
    }
    return QStringLiteral("t2s.json"); // the library's own data folder
}

} // namespace

PinyinConverter &PinyinConverter::instance()
{
    // The dictionaries are loaded on the first call, which therefore takes longer than later ones;
    // the language lets only one thread run this initialisation.
    static PinyinConverter converter;
    return converter;
}

PinyinConverter::PinyinConverter()
{
    try {
        opencc::Config config;
        m_converter = config.NewFromFile(openccConfig().toStdString());
        // Text the dictionaries have no entry for passes through unchanged, and every entry
        // starts with one of these characters.
        for (const auto &conversion : m_converter->GetConversionChain()->GetConversions()) {
            const opencc::LexiconPtr lexicon = conversion->GetDict()->GetLexicon();
            for (const auto &entry : *lexicon) {
                const QString key = QString::fromStdString(entry->Key());
                // The key is taken as code points, not UTF-16 units, so an entry starting outside
                // the BMP is recorded whole, the same form in which mayConvert() looks it up.
                if (!key.isEmpty())
                    m_entryStarts.insert(key.toUcs4().value(0));
            }
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << "pinyin: no traditional-to-simplified data:" << e.what();
        // The exception may come after the converter was made and some entries were collected, so
        // both are cleared. With a null converter mayConvert() answers false, which keeps
        // convert() from being reached.
        m_converter.reset();
        m_entryStarts.clear();
    }
}

PinyinConverter::~PinyinConverter() = default;

bool PinyinConverter::mayConvert(const QString &text) const
{
    if (!m_converter)
        return false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Latin letters and digits drop out here without a hash lookup; surrogates start at 0xD800
        // and go on to be joined below.
        if (c.unicode() < 0x2E80)
            continue; // below the CJK blocks
        char32_t cp = c.unicode();
        // The ++i also consumes the low half, so it is not looked up as a character of its own.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate())
            cp = QChar::surrogateToUcs4(c, text.at(++i));
        if (m_entryStarts.contains(cp))
            return true;
    }
    return false;
}

// Needs a non-null m_converter, which callers ensure by asking mayConvert() first. On failure the
// input comes back unchanged.
QString PinyinConverter::convert(const QString &text) const
{
    try {
        return QString::fromStdString(m_converter->Convert(text.toStdString()));
    } catch (const std::exception &e) {
        qWarning().noquote() << "pinyin: conversion failed:" << e.what();
        return text;
    }
}

QString PinyinConverter::toSimplified(const QString &text) const
{
    return mayConvert(text) ? convert(text) : text;
}

QStringList PinyinConverter::toSimplified(const QStringList &texts) const
{
    // Starting from a copy keeps the texts that need no conversion in place. batch[j] belongs at
    // out[positions[j]]: if only the first and third of three texts convert, `positions` is {0,
    // 2}.
    QStringList out = texts;
    QStringList batch;
    QList<qsizetype> positions;
    batch.reserve(texts.size());
    positions.reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!mayConvert(texts[i]))
            continue;
        if (texts[i].contains(kSeparator)) {
            out[i] = convert(texts[i]);
        } else {
            batch.append(texts[i]);
            positions.append(i);
        }
    }
    // Also the way out when there is no converter, since mayConvert() then rejected every text and
    // convert() must not be called.
    if (batch.isEmpty())
        return out;
    // When the joined conversion fails, convert() returns the joined text itself; the split then
    // yields the original texts, and they stay unchanged. Should the number of pieces differ from
    // the batch, pieces and positions would no longer match, so each text is converted separately.
    const QStringList converted = convert(batch.join(kSeparator)).split(kSeparator);
    for (qsizetype j = 0; j < positions.size(); ++j)
        out[positions[j]] = converted.size() == batch.size() ? converted[j] : convert(batch[j]);
    return out;
}

namespace {
// Builds a text in a reused buffer and returns an exact-size copy: one allocation per key.
template <class Fill> QString build(Fill fill)
{
    // One buffer per thread lets several threads build keys at the same time. `fill` must not call
    // build() with the same type itself, as the inner call would wipe the outer one's text.
    thread_local QString buffer;
    buffer.clear();
    fill(buffer);
    return QString(buffer.constData(), buffer.size());
}
} // namespace

QString PinyinConverter::initials(const QString &simplified)
{
    return build([&](QString &out) { appendReading<Part::Initials>(simplified, out); });
}

QString PinyinConverter::fullReading(const QString &simplified)
{
    return build([&](QString &out) { appendReading<Part::Full>(simplified, out); });
}

// Both walks append to the same buffer with nothing between them: "银行" gives "yh" and then
// "yinhang", so the key is "yhyinhang". Other characters appear in both halves: "长城A" gives
// "ccAchangchengA".
QString PinyinConverter::keyOfSimplified(const QString &simplified)
{
    return build([&](QString &out) {
        appendReading<Part::Initials>(simplified, out);
        appendReading<Part::Full>(simplified, out);
    });
}

QString PinyinConverter::key(const QString &name) const
{
    return keyOfSimplified(toSimplified(name));
}

QStringList PinyinConverter::keys(const QStringList &names) const
{
    // The list form converts in one batch; the keys keep the order and number of `names`.
    QStringList out = toSimplified(names);
    for (QString &simplified : out)
        simplified = keyOfSimplified(simplified);
    return out;
}
