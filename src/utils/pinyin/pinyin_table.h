#pragma once
// The single-character readings, generated at build time from the Unihan readings.

#include <QLatin1StringView>

class PinyinTable
{
public:
    // True for the ideographs (and "〇") that the pinyin key treats as Chinese characters.
    static bool isChinese(char32_t cp);
    // The toneless lower-case reading of `cp`; empty when the table has none.
    static QLatin1StringView reading(char32_t cp);
};
