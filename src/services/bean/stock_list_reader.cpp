/*
 * Reads the market and instrument lists from JSON text in a single pass, without building a
 * document first. The parser moves one cursor forward through the text while readList, readMarket
 * and readStock fill the records directly. A false from any level travels straight up and ends the
 * direct attempt. read() then drops the partial result and gives the untouched text to the generic
 * codec, which decides the outcome and reports the error.
 */
#include "services/bean/stock_list_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Nesting allowed inside keys this reader skips; deeper text goes to the generic reader.
constexpr int kSkipDepth = 64;

// Only one of the two values is meaningful, chosen by isInteger: 123 sets integer to 123 and
// leaves value at 0, while 1.5 sets value. An integer literal too large for 64 bits also ends up
// in value.
struct Number
{
    bool isInteger = false; // an integer literal that fits 64 bits (the document keeps it exact)
    qint64 integer = 0;
    double value = 0;
};

// One pass over the text. Every function returns false on anything it does not take as it
// stands; the caller then hands the text to the generic reader.
class Parser
{
public:
    // The parser keeps bare pointers into the caller's text, so that buffer has to outlive it. The
    // end pointer is one past the last byte, and reads are checked against it, not against a
    // terminator.
    Parser(const char *begin, const char *end)
        : m_p(begin)
        , m_end(end)
    { }

    // Accepts the three known keys in any order, each exactly once. What has been written to out
    // is meaningful only when this returns true.
    bool readList(RespStockIndex &out)
    {
        skipSpace();
        enum : unsigned { Data = 1, Msg = 2, Code = 4 };
        unsigned seen = 0;
        const bool ok = readObject([&](const char *key, qsizetype len) {
            if (keyIs(key, len, "data"))
                return take(seen, Data) && readArray([&] {
                           // The market is filled as a local and moved into the list only when
                           // complete, so a failed one is never appended.
                           StockIndexInfo market;
                           if (!readMarket(market))
                               return false;
                           out.data.append(std::move(market));
                           return true;
                       });
            if (keyIs(key, len, "msg"))
                return take(seen, Msg) && readString(out.msg);
            if (keyIs(key, len, "code"))
                return take(seen, Code) && readString(out.code);
            // An unknown key does not reject the text, but its value still has to be well formed,
            // because the cursor must land just after it.
            return skipValue(0);
        });
        // With data and msg but no code, seen is 1 + 2 = 3 instead of 7, and the text goes to the
        // generic reader.
        if (!ok || seen != (Data | Msg | Code))
            return false;
        // Only whitespace may follow the closing brace; anything else refuses the whole text.
        skipSpace();
        return m_p == m_end;
    }

private:
    // The key points into the text and has no terminator, so the lengths are compared first;
    // memcmp then stays inside both strings.
    static bool keyIs(const char *key, qsizetype len, const char *name)
    {
        return qsizetype(std::strlen(name)) == len && std::memcmp(key, name, size_t(len)) == 0;
    }

    // Records a known key; a key given twice is left to the generic reader.
    static bool take(unsigned &seen, unsigned bit)
    {
        if (seen & bit)
            return false;
        seen |= bit;
        return true;
    }

    // All seven keys are required, and a null list is not taken, since readArray insists on an
    // opening bracket. The bits add up to 127, so one missing key makes seen differ from All.
    bool readMarket(StockIndexInfo &market)
    {
        enum : unsigned {
            Id = 1,
            Name = 2,
            MarketCode = 4,
            StockList = 8,
            HotPlateList = 16,
            StockIndexList = 32,
            PlateList = 64,
            All = 127
        };
        unsigned seen = 0;
        // take() runs first, so a repeated list key fails before the second list can append to the
        // first.
        auto list = [&](QList<std::shared_ptr<StockInfo>> &items, unsigned bit) {
            return take(seen, bit) && readArray([&] {
                       // Each row gets its own StockInfo; members whose keys are absent keep the
                       // values from its construction.
                       auto stock = std::make_shared<StockInfo>();
                       if (!readStock(*stock))
                           return false;
                       items.append(std::move(stock));
                       return true;
                   });
        };
        const bool ok = readObject([&](const char *key, qsizetype len) {
            if (keyIs(key, len, "id"))
                return take(seen, Id) && readWhole(market.id);
            if (keyIs(key, len, "name"))
                return take(seen, Name) && readString(market.name);
            if (keyIs(key, len, "marketCode"))
                return take(seen, MarketCode) && readString(market.marketCode);
            if (keyIs(key, len, "stockList"))
                return list(market.stockList, StockList);
            if (keyIs(key, len, "hotPlateList"))
                return list(market.hotPlateList, HotPlateList);
            if (keyIs(key, len, "stockIndexList"))
                return list(market.stockIndexList, StockIndexList);
            if (keyIs(key, len, "plateList"))
                return list(market.plateList, PlateList);
            return skipValue(0);
        });
        return ok && seen == All;
    }

    // The instrument's rules: id, name and code required; the rest absent or null gives its
    // default; stockType null gives none.
    bool readStock(StockInfo &s)
    {
        // One bit for each key, so a new key needs an unused bit here and a branch under its
        // length in the switch below.
        enum : unsigned {
            Id = 1 << 0,
            Name = 1 << 1,
            Code = 1 << 2,
            InnerCode = 1 << 3,
            MarketNo = 1 << 4,
            Type = 1 << 5,
            LastPrice = 1 << 6,
            ClosePrice = 1 << 7,
            RiseNum = 1 << 8,
            RisePercent = 1 << 9,
            State = 1 << 10,
            ModifyTime = 1 << 11,
            TradeState = 1 << 12,
            StockType = 1 << 13
        };
        unsigned seen = 0;
        // A null consumes the word and leaves the member alone, which yields the default only
        // because s is freshly constructed. The null test has to come before the read, which would
        // refuse it.
        auto text = [&](QString &member, unsigned bit) {
            return take(seen, bit) && (readNull() || readString(member));
        };
        auto whole = [&](qint64 &member, unsigned bit) {
            return take(seen, bit) && (readNull() || readWhole(member));
        };
        auto number = [&](double &member, unsigned bit) {
            if (!take(seen, bit))
                return false;
            if (readNull())
                return true;
            Number n;
            if (!readNumber(n))
                return false;
            // The literal 12 arrives as an integer and 12.5 as a double; both end up in the double
            // member.
            member = n.isInteger ? double(n.integer) : n.value;
            return true;
        };
        const bool ok = readObject([&](const char *key, qsizetype len) {
            // Choosing by key length first means that at most three comparisons are made for a
            // key. A key of a known length but another name leaves the switch through break and is
            // skipped like any unknown key. The case number has to equal the length of the names
            // under it.
            switch (len) {
            case 2:
                if (keyIs(key, len, "id"))
                    return take(seen, Id) && readWhole(s.id);
                break;
            case 4:
                if (keyIs(key, len, "name"))
                    return take(seen, Name) && readString(s.name);
                if (keyIs(key, len, "code"))
                    return take(seen, Code) && readString(s.code);
                if (keyIs(key, len, "type"))
                    return whole(s.type, Type);
                break;
            case 5:
                if (keyIs(key, len, "state"))
                    return whole(s.state, State);
                break;
            case 7:
                if (keyIs(key, len, "riseNum"))
                    return number(s.riseNum, RiseNum);
                break;
            case 8:
                if (keyIs(key, len, "marketNo"))
                    return text(s.marketNo, MarketNo);
                break;
            case 9:
                if (keyIs(key, len, "innerCode"))
                    return text(s.innerCode, InnerCode);
                if (keyIs(key, len, "lastPrice"))
                    return number(s.lastPrice, LastPrice);
                if (keyIs(key, len, "stockType")) {
                    if (!take(seen, StockType))
                        return false;
                    // The optional is written only after a successful read; null leaves it empty,
                    // which differs from a stock type of 0.
                    if (readNull()) {
                        s.stockType.reset();
                        return true;
                    }
                    qint64 v = 0;
                    if (!readWhole(v))
                        return false;
                    s.stockType = v;
                    return true;
                }
                break;
            case 10:
                if (keyIs(key, len, "closePrice"))
                    return number(s.closePrice, ClosePrice);
                if (keyIs(key, len, "modifyTime"))
                    return whole(s.modifyTime, ModifyTime);
                if (keyIs(key, len, "tradeState"))
                    return whole(s.tradeState, TradeState);
                break;
            case 11:
                if (keyIs(key, len, "risePercent"))
                    return number(s.risePercent, RisePercent);
                break;
            default:
                break;
            }
            return skipValue(0);
        });
        // The mask ignores the other eleven bits, so a row with just id, name and code passes, and
        // so does a full one.
        return ok && (seen & (Id | Name | Code)) == (Id | Name | Code);
    }

    // These four characters are the only whitespace JSON allows; any other byte is left for the
    // next read to judge.
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // On a miss only whitespace has been consumed, so a caller can try another character next, as
    // the loops do with a comma and then a closing bracket.
    bool eat(char c)
    {
        skipSpace();
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    // On a miss the cursor stands at the start of the value, ready for the typed read. The byte
    // after the word is not examined here: in "nullx" the x fails at the caller's next comma or
    // bracket test.
    bool readNull()
    {
        skipSpace();
        if (m_end - m_p >= 4 && std::memcmp(m_p, "null", 4) == 0) {
            m_p += 4;
            return true;
        }
        return false;
    }

    // `member(key, length)` reads the value after the colon. Keys must be plain (no escapes).
    template <class Member> bool readObject(Member &&member)
    {
        // The callback must consume exactly one value, because the loop expects a comma or the
        // closing brace right after it.
        if (!eat('{'))
            return false;
        if (eat('}'))
            return true;
        for (;;) {
            skipSpace();
            const char *key = nullptr;
            qsizetype len = 0;
            if (!plainKey(key, len) || !eat(':') || !member(key, len))
                return false;
            // After a comma the loop demands another key, so a trailing comma as in {"id":1,} is
            // refused.
            if (eat(','))
                continue;
            return eat('}');
        }
    }

    // Mirrors readObject without the keys: element() reads one value and leaves the cursor just
    // after it. An empty array succeeds without calling it.
    template <class Element> bool readArray(Element &&element)
    {
        if (!eat('['))
            return false;
        if (eat(']'))
            return true;
        for (;;) {
            if (!element())
                return false;
            if (eat(','))
                continue;
            return eat(']');
        }
    }

    // A key without escapes, in valid UTF-8.
    bool plainKey(const char *&key, qsizetype &len)
    {
        // Whitespace is not skipped here; readObject does that before the call.
        if (m_p >= m_end || *m_p != '"')
            return false;
        const char *start = ++m_p;
        bool ascii = true;
        while (m_p < m_end && *m_p != '"') {
            const auto c = static_cast<unsigned char>(*m_p);
            // A backslash ends the direct reading, since an escaped key could spell a known name
            // that the byte comparison would miss.
            if (c == '\\' || c < 0x20)
                return false;
            // Remembers whether a byte of 0x80 or more was seen, so that pure ASCII keys are
            // spared the UTF-8 check.
            ascii &= c < 0x80;
            ++m_p;
        }
        if (m_p >= m_end)
            return false;
        key = start;
        len = m_p - start;
        ++m_p;
        return ascii || validUtf8(key, key + len);
    }

    // The quick path scans plain ASCII and copies it in one go. On an escape, a control character,
    // a non-ASCII byte or the end of the text it gives up, and readStringSlow starts over from the
    // first character.
    bool readString(QString &out)
    {
        skipSpace();
        if (m_p >= m_end || *m_p != '"')
            return false;
        const char *start = ++m_p;
        while (m_p < m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                // Every byte scanned so far is below 0x80, where Latin-1 and UTF-8 agree, so no
                // decoding is needed.
                out = QString::fromLatin1(start, m_p - start);
                ++m_p;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++m_p;
        }
        return readStringSlow(start, out);
    }

    // A text with escapes or non-ASCII characters: decoded to UTF-8 first.
    bool readStringSlow(const char *start, QString &out)
    {
        // The quick path has already moved the cursor, so it goes back to the start of the
        // string's contents.
        m_p = start;
        std::string bytes;
        const char *run = m_p; // start of the bytes not yet copied
        bool escaped = false;
        while (m_p < m_end) {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c == '"')
                break;
            if (c < 0x20)
                return false;
            if (c != '\\') {
                ++m_p;
                continue;
            }
            escaped = true;
            // Copies the plain bytes before the escape in one block. For a\nb this adds a, the
            // switch adds a line feed, run then points at b, and the last append after the loop
            // adds it.
            bytes.append(run, m_p);
            if (m_end - m_p < 2)
                return false;
            const char e = m_p[1];
            m_p += 2;
            switch (e) {
            case '"':
                bytes += '"';
                break;
            case '\\':
                bytes += '\\';
                break;
            case '/':
                bytes += '/';
                break;
            case 'b':
                bytes += '\b';
                break;
            case 'f':
                bytes += '\f';
                break;
            case 'n':
                bytes += '\n';
                break;
            case 'r':
                bytes += '\r';
                break;
            case 't':
                bytes += '\t';
                break;
            case 'u': {
                if (m_end - m_p < 4)
                    return false;
                unsigned code = 0;
                const auto [end, ec] = std::from_chars(m_p, m_p + 4, code, 16);
                // from_chars stops at the first non-hex character, so comparing end makes sure
                // that all four digits were used; 00g1 stops after two and is refused.
                if (ec != std::errc() || end != m_p + 4)
                    return false;
                m_p += 4;
                if (code >= 0xD800 && code <= 0xDFFF)
                    return false; // surrogate pairs: left to the generic reader
                if (code < 0x80) {
                    bytes += char(code);
                } else if (code < 0x800) {
                    bytes += char(0xC0 | (code >> 6));
                    bytes += char(0x80 | (code & 0x3F));
                } else {
                    bytes += char(0xE0 | (code >> 12));
                    bytes += char(0x80 | ((code >> 6) & 0x3F));
                    bytes += char(0x80 | (code & 0x3F));
                }
                break;
            }
            default:
                return false;
            }
            run = m_p;
        }
        // The loop ends at a closing quote or at the end of the text; without the quote the string
        // is incomplete.
        if (m_p >= m_end)
            return false;
        if (!validUtf8(start, m_p))
            return false;
        // Without an escape nothing was copied to bytes, so the text converts straight from the
        // source range.
        if (escaped) {
            bytes.append(run, m_p);
            out = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        } else {
            out = QString::fromUtf8(start, m_p - start);
        }
        ++m_p;
        return true;
    }

    // Well-formed UTF-8 without surrogates or noncharacters (those go to the generic reader).
    static bool validUtf8(const char *begin, const char *end)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(begin);
        const auto *e = reinterpret_cast<const unsigned char *>(end);
        while (p < e) {
            const unsigned c = *p;
            if (c < 0x80) {
                ++p;
                continue;
            }
            int more = 0;
            unsigned code = 0;
            unsigned least = 0;
            // The lead byte gives the number of following bytes, its own payload bits and the
            // smallest code point that needs this length. For C3 A9, code starts at 3 and becomes
            // (3 << 6) | 0x29 = 0xE9.
            if ((c & 0xE0) == 0xC0) {
                more = 1;
                code = c & 0x1F;
                least = 0x80;
            } else if ((c & 0xF0) == 0xE0) {
                more = 2;
                code = c & 0x0F;
                least = 0x800;
            } else if ((c & 0xF8) == 0xF0) {
                more = 3;
                code = c & 0x07;
                least = 0x10000;
            } else {
                return false;
            }
            // Checked before the loop reads ahead: a three-byte lead with only two bytes left has
            // more = 2 and is refused.
            if (e - p <= more)
                return false;
            for (int i = 1; i <= more; ++i) {
                if ((p[i] & 0xC0) != 0x80)
                    return false;
                code = (code << 6) | (p[i] & 0x3F);
            }
            // A value below least was written in more bytes than it needs, as C0 80 for 0. The
            // last test catches the two final code points of every plane, such as 0x1FFFF & 0xFFFE
            // = 0xFFFE.
            if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)
                || (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
                return false;
            p += more + 1;
        }
        return true;
    }

    // A JSON number: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    bool readNumber(Number &out)
    {
        // The grammar is checked by hand before from_chars runs, and the cursor moves only once
        // the whole literal has matched.
        skipSpace();
        const char *start = m_p;
        const char *p = m_p;
        auto digit = [&](const char *q) { return q < m_end && *q >= '0' && *q <= '9'; };
        if (p < m_end && *p == '-')
            ++p;
        if (!digit(p))
            return false;
        // A leading zero stands alone: in 012 the number ends after 0, and the caller then fails
        // on the 1.
        if (*p == '0') {
            ++p;
        } else {
            while (digit(p))
                ++p;
        }
        bool integer = true;
        if (p < m_end && *p == '.') {
            integer = false;
            ++p;
            if (!digit(p))
                return false;
            while (digit(p))
                ++p;
        }
        if (p < m_end && (*p == 'e' || *p == 'E')) {
            integer = false;
            ++p;
            if (p < m_end && (*p == '+' || *p == '-'))
                ++p;
            if (!digit(p))
                return false;
            while (digit(p))
                ++p;
        }
        m_p = p;
        // An integer literal beyond 64 bits, such as 9223372036854775808, fails this conversion
        // and is read as a double below.
        if (integer) {
            const auto [end, ec] = std::from_chars(start, p, out.integer);
            if (ec == std::errc() && end == p) {
                out.isInteger = true;
                return true;
            }
        }
        out.isInteger = false;
        const auto [end, ec] = std::from_chars(start, p, out.value);
        // A literal outside the range of double, such as 1e400, is refused here.
        return ec == std::errc() && end == p && std::isfinite(out.value);
    }

    // An integer member: any number with a whole value inside 64 bits.
    bool readWhole(qint64 &out)
    {
        // Takes 1e3 as 1000 and refuses 1.5. Literals without fraction or exponent keep all their
        // digits, because they do not pass through a double when they fit.
        Number n;
        if (!readNumber(n))
            return false;
        if (n.isInteger) {
            out = n.integer;
            return true;
        }
        const double d = n.value;
        // The limit is 2 to the power 63, the first double too large for qint64. It is tested
        // before the cast, because converting an out-of-range double is undefined behaviour.
        if (d != std::floor(d) || std::fabs(d) >= 9223372036854775808.0)
            return false;
        out = qint64(d);
        return true;
    }

    // Consumes one value of any kind and throws it away, using the same readers as known keys, so
    // bad syntax inside it still fails.
    bool skipValue(int depth)
    {
        skipSpace();
        if (m_p >= m_end)
            return false;
        switch (*m_p) {
        case '"': {
            QString ignored;
            return readString(ignored);
        }
        case '{':
            // Bounds the recursion: containers at depths 0 to 63 are entered, so 64 levels may
            // nest and the next one is refused. The array case applies the same limit.
            if (depth >= kSkipDepth)
                return false;
            return readObject([&](const char *, qsizetype) { return skipValue(depth + 1); });
        case '[':
            if (depth >= kSkipDepth)
                return false;
            return readArray([&] { return skipValue(depth + 1); });
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default: {
            Number ignored;
            return readNumber(ignored);
        }
        }
    }

    // The remaining length is tested before the bytes are compared. Letters right after the word
    // are caught by the caller, which expects a comma or a closing bracket.
    bool literal(const char *word)
    {
        const qsizetype len = qsizetype(std::strlen(word));
        if (m_end - m_p < len || std::memcmp(m_p, word, size_t(len)) != 0)
            return false;
        m_p += len;
        return true;
    }

    // The cursor is shared by all the read functions. After a failure it may stand anywhere, so
    // the parser is not used again.
    const char *m_p;
    const char *m_end;
};

} // namespace

namespace StockListReader {

// An empty result says only that the text was not taken here; it may still be valid JSON for the
// generic reader, so no error is given.
std::optional<RespStockIndex> readDirect(const QByteArray &text)
{
    RespStockIndex list;
    Parser parser(text.constData(), text.constData() + text.size());
    if (!parser.readList(list))
        return std::nullopt;
    return list;
}

// The error pointer is used only on the fallback road; when the direct reading succeeds it is left
// untouched, so judge success by the returned optional. Falling back means the text is scanned
// again from its beginning.
std::optional<RespStockIndex> read(const QByteArray &text, codec::Error *error)
{
    if (std::optional<RespStockIndex> list = readDirect(text))
        return list;
    return codec::readText<RespStockIndex>(text, error);
}

} // namespace StockListReader
