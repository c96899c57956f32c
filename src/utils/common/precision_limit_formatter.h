#pragma once
// Input filter of amount and price fields: at most `scale` decimals, one point, no leading
// zeros, and at least one match of `pattern`. Refused edits keep the previous value.

#include <QObject>
#include <QRegularExpression>

#include "utils/common/editing_value.h"

class QLineEdit;

class PrecisionLimitFormatter
{
public:
    PrecisionLimitFormatter(int scale, const QString &pattern);

    EditingValue formatEditUpdate(const EditingValue &oldValue, const EditingValue &newValue) const;

    // Filters every edit the user makes in `edit` from now on, for the life of the field.
    void install(QLineEdit *edit) const;

    int scale() const { return m_scale; }
    QString pattern() const { return m_pattern.pattern(); }

private:
    int m_scale = 2;
    QRegularExpression m_pattern;
};
