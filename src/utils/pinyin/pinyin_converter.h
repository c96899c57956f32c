#pragma once
// Chinese-to-pinyin search keys of instrument names: traditional characters become simplified
// ones (OpenCC), then each Chinese character gives its reading, lower-case and without tone
// marks, known words first. The key is the initials followed by the full reading.

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace opencc {
class Converter;
}

class PinyinConverter
{
public:
    static PinyinConverter &instance();
    ~PinyinConverter();
    PinyinConverter(const PinyinConverter &) = delete;
    PinyinConverter &operator=(const PinyinConverter &) = delete;

    // Traditional characters replaced by simplified ones; the text unchanged when the
    // conversion data is missing.
    QString toSimplified(const QString &text) const;
    // The same for many texts at once (one conversion pass; much faster than one by one).
    QStringList toSimplified(const QStringList &texts) const;

    // Initials: the first letter of each Chinese character's reading; other characters unchanged.
    static QString initials(const QString &simplified);
    // Full reading: each Chinese character's reading run together, a blank for a character
    // without one; other characters unchanged.
    static QString fullReading(const QString &simplified);

    // The search key of a name: initials + full reading of its simplified form.
    QString key(const QString &name) const;
    QStringList keys(const QStringList &names) const;
    // Key of a name already converted to simplified characters.
    static QString keyOfSimplified(const QString &simplified);

    bool hasConversion() const { return m_converter != nullptr; }
    // True when the conversion could change `text` (it holds a character that starts an entry
    // of the conversion dictionaries); texts in simplified characters skip the conversion.
    bool mayConvert(const QString &text) const;

private:
    PinyinConverter();
    QString convert(const QString &text) const;

    std::shared_ptr<opencc::Converter> m_converter;
    QSet<char32_t> m_entryStarts;
};
