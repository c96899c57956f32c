/*
 * Finds a character's reading in generated arrays: a direct index for one contiguous range of
 * codes, a binary search for codes outside it. Both give an index into a shared list of syllables,
 * where 0 stands for no reading.
 */
#include "utils/pinyin/pinyin_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pinyin_data {
extern const char *const kSyllables[];
extern const int kSyllableCount;
extern const char32_t kBmpFirst;
extern const char32_t kBmpLast;
extern const uint16_t kBmp[];
// Must be in ascending order for the binary search; kOtherReadings holds the matching index at the
// same position.
extern const char32_t kOtherCodes[];
extern const uint16_t kOtherReadings[];
extern const int kOtherCount;
} // namespace pinyin_data

bool PinyinTable::isChinese(char32_t cp)
{
    return cp == 0x3007 // 〇
        || (cp >= 0x3400 && cp <= 0x4DBF) // extension A
        || (cp >= 0x4E00 && cp <= 0x9FFF) // unified ideographs
        || (cp >= 0xF900 && cp <= 0xFAFF) // compatibility ideographs
        || (cp >= 0x20000 && cp <= 0x323AF); // extensions B and later
}

QLatin1StringView PinyinTable::reading(char32_t cp)
{
    using namespace pinyin_data;
    uint16_t index = 0;
    if (cp >= kBmpFirst && cp <= kBmpLast) {
        index = kBmp[cp - kBmpFirst];
    } else {
        const char32_t *end = kOtherCodes + kOtherCount;
        const char32_t *it = std::lower_bound(kOtherCodes, end, cp);
        if (it != end && *it == cp)
            index = kOtherReadings[it - kOtherCodes];
    }
    // `index` is still 0 when neither array holds `cp`; the upper bound keeps a bad index from
    // reading past kSyllables.
    if (index == 0 || index >= kSyllableCount)
        return {};
    const char *syllable = kSyllables[index];
    return QLatin1StringView(syllable, qsizetype(std::strlen(syllable)));
}
