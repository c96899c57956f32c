#pragma once
// Resolves a colour key to the colour of the theme in force.

#include <QColor>
#include <QString>

class AbsThemeColorConfig
{
public:
    virtual ~AbsThemeColorConfig() = default;
    // The colour of `key` in the table of the current theme; opaque black for an unknown key.
    virtual QColor configColor(const QString &key) const = 0;
};
