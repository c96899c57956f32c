#pragma once
// The text of an input field together with its caret, as input filters see and return it.

#include <QString>

struct EditingValue
{
    QString text;
    int cursor = -1; // caret offset; -1 leaves the caret where the field has it

    bool operator==(const EditingValue &other) const = default;
};
