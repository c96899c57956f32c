#pragma once
// The watch list's sort rules: rule 0 sorts by ascending inner code, then one pair per
// sortable column, odd descending and even ascending. A header tap moves the rule through
// descending, ascending and back to 0.

#include <QString>

struct OptionalState;

// Number of rules (0..30).
inline constexpr int kOptionalSortRules = 31;

// The rule pair of a column key (the header's Chinese source title; keys without a pair of
// their own sort by code), then the tap cycle of that pair.
void sortColumnName(OptionalState &state, const QString &key);
// Rule a becomes b, b becomes 0, anything else becomes a.
void sortUpDown(OptionalState &state, int a, int b);
// Sorts every entry, then the rows shown, by the current rule; a rule outside 0..30 sorts
// nothing. Rows with equal values come out in no fixed order.
void sortByRule(OptionalState &state);
