#pragma once
// An input filter that keeps an edit only when the whole new text matches a pattern
// (ECMAScript syntax, case-sensitive, single line); otherwise the previous text stays.
// Deleting everything is always allowed. Install it on a QLineEdit with setValidator().

#include <QRegularExpression>
#include <QValidator>

#include "utils/common/editing_value.h"

class RegexFormatter : public QValidator
{
    Q_OBJECT
public:
    using Value = EditingValue;

    explicit RegexFormatter(const QString &pattern, QObject *parent = nullptr);

    QString pattern() const { return m_pattern; }
    // The value to keep after an edit from `oldValue` to `newValue`.
    Value formatEditUpdate(const Value &oldValue, const Value &newValue) const;
    bool accepts(const QString &text) const;

    State validate(QString &input, int &pos) const override;

    // The pattern in the regular-expression dialect Qt runs, with ECMAScript meanings kept:
    // "$" matches only at the very end, "\s" is ECMAScript's white space.
    static QString toQtPattern(const QString &ecmaPattern);

private:
    QString m_pattern;
    QRegularExpression m_regex;
};
