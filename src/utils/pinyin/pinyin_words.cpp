/*
 * Turns a fixed table into a hash from word to syllables, plus two aids for scanning a text: the
 * set of first characters and the length of the longest word. The converter asks startsWord()
 * first, then calls find() with ever shorter substrings, starting from longest(). The contents do
 * not change after construction, so lookups only read.
 */
#include "utils/pinyin/pinyin_words.h"

namespace {
// Simplified characters; syllables separated by blanks, one per character.
struct Word
{
    // UTF-8, with each character inside the BMP: lengths are counted in QChars and the first QChar
    // must be a whole character.
    const char *text;
    // Exactly one blank between syllables. A double blank would produce an empty syllable, which
    // the initials walk cannot take a first letter from.
    const char *reading;
};
// The order of entries has no effect on matching, because the scan tries longer substrings first;
// a repeated text would replace the earlier reading. Words must be in simplified form, as the
// lookup comes after the conversion. A syllable with ü is typed with v, as in "chai lv".
const Word kWords[] = {
    // 〇 has no reading in the character table.
    { "〇", "ling" },
    // 行: hang in banking and trades, xing elsewhere
    { "银行", "yin hang" },
    { "行业", "hang ye" },
    { "工行", "gong hang" },
    { "农行", "nong hang" },
    { "建行", "jian hang" },
    { "交行", "jiao hang" },
    { "招行", "zhao hang" },
    { "中行", "zhong hang" },
    { "商行", "shang hang" },
    { "车行", "che hang" },
    { "投行", "tou hang" },
    { "央行", "yang hang" },
    { "行情", "hang qing" },
    // 重: chong in place names and "again"
    { "重庆", "chong qing" },
    { "重组", "chong zu" },
    { "重阳", "chong yang" },
    // 长: chang in names, zhang as "grow"
    { "长城", "chang cheng" },
    { "长江", "chang jiang" },
    { "长安", "chang an" },
    { "长春", "chang chun" },
    { "长沙", "chang sha" },
    { "长虹", "chang hong" },
    { "长电", "chang dian" },
    { "长源", "chang yuan" },
    { "长园", "chang yuan" },
    { "长信", "chang xin" },
    { "长白", "chang bai" },
    { "长航", "chang hang" },
    { "长征", "chang zheng" },
    { "长青", "chang qing" },
    { "长盈", "chang ying" },
    { "长川", "chang chuan" },
    { "长龄", "chang ling" },
    { "长久", "chang jiu" },
    { "长药", "chang yao" },
    { "长鹰", "chang ying" },
    { "长华", "chang hua" },
    { "长缆", "chang lan" },
    { "长光", "chang guang" },
    { "长高", "chang gao" },
    { "长海", "chang hai" },
    { "长寿", "chang shou" },
    { "长和", "chang he" },
    { "长实", "chang shi" },
    { "长运", "chang yun" },
    { "长期", "chang qi" },
    { "长天", "chang tian" },
    { "长飞", "chang fei" },
    { "长荣", "chang rong" },
    { "长兴", "chang xing" },
    { "长乐", "chang le" },
    { "长风", "chang feng" },
    { "长丰", "chang feng" },
    { "长远", "chang yuan" },
    { "长隆", "chang long" },
    { "长岭", "chang ling" },
    { "长城汽车", "chang cheng qi che" },
    // 乐: yue for music
    { "音乐", "yin yue" },
    { "乐器", "yue qi" },
    { "乐府", "yue fu" },
    { "乐团", "yue tuan" },
    { "声乐", "sheng yue" },
    { "礼乐", "li yue" },
    // 藏: zang for Tibet and its medicine
    { "西藏", "xi zang" },
    { "藏药", "zang yao" },
    { "藏格", "zang ge" },
    { "藏族", "zang zu" },
    { "宝藏", "bao zang" },
    // 调: tiao for "adjust", "air conditioning"
    { "空调", "kong tiao" },
    { "调味", "tiao wei" },
    { "调和", "tiao he" },
    { "调节", "tiao jie" },
    { "协调", "xie tiao" },
    { "调控", "tiao kong" },
    { "调峰", "tiao feng" },
    // other place names and terms
    { "厦门", "xia men" },
    { "大厦", "da sha" },
    { "成都", "cheng du" },
    { "首都", "shou du" },
    { "都市", "du shi" },
    { "蚌埠", "beng bu" },
    { "六安", "lu an" },
    { "湖泊", "hu po" },
    { "单县", "shan xian" },
    { "会计", "kuai ji" },
    { "参数", "can shu" },
    { "人参", "ren shen" },
    { "差旅", "chai lv" },
    { "种业", "zhong ye" },
    { "种植", "zhong zhi" },
    { "种子", "zhong zi" },
    { "供应", "gong ying" },
    { "应用", "ying yong" },
    { "降解", "jiang jie" },
    { "沈阳", "shen yang" },
    { "便宜", "pian yi" },
    { "朝阳", "chao yang" },
    { "曲江", "qu jiang" },
    { "弹性", "tan xing" },
    { "万达", "wan da" },
    { "传奇", "chuan qi" },
    { "传记", "zhuan ji" },
    { "茂名", "mao ming" },
};
} // namespace

const PinyinWords &PinyinWords::instance()
{
    static const PinyinWords words;
    return words;
}

PinyinWords::PinyinWords()
{
    for (const Word &w : kWords) {
        const QString text = QString::fromUtf8(w.text);
        // "chang cheng qi che" becomes four syllables, matching the four characters of "长城汽车".
        const QStringList syllables = QString::fromLatin1(w.reading).split(QLatin1Char(' '));
        // Tested only in builds with assertions enabled. The walk skips text.size() characters and
        // appends all syllables, so unequal counts would put the reading out of step with the
        // text.
        Q_ASSERT(syllables.size() == text.size());
        m_words.insert(text, syllables);
        m_firsts.insert(text.at(0));
        // Sets how many lengths the converter tries at each possible word start. With this table
        // it ends at 4; a longer word adds tries for every character in m_firsts.
        m_longest = std::max<int>(m_longest, int(text.size()));
    }
}

const QStringList *PinyinWords::find(const QString &word) const
{
    // Null means the word is unknown. The pointer leads into the hash itself and stays valid
    // because nothing is inserted after the constructor.
    auto it = m_words.constFind(word);
    return it == m_words.constEnd() ? nullptr : &*it;
}
