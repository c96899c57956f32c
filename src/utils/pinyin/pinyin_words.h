#pragma once
// Readings of words whose characters read differently in them than alone (polyphonic
// characters common in instrument names). A word's reading wins over the single readings.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class PinyinWords
{
public:
    static const PinyinWords &instance();

    // Syllables of `word`, one per character; empty when it is not a known word.
    const QStringList *find(const QString &word) const;
    // True when some known word starts with the character `first`.
    bool startsWord(QChar first) const { return m_firsts.contains(first); }
    int longest() const { return m_longest; }

private:
    PinyinWords();
    QHash<QString, QStringList> m_words;
    QSet<QChar> m_firsts;
    int m_longest = 1;
};
