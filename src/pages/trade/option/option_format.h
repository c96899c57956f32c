#pragma once
// The texts of the option-contract tables: the columns of the current and ended lists and the
// cell of one contract in each. Amounts from the server go through the shared money rules; a
// text that is not a number shows "--".

#include <QList>
#include <QString>
#include <QVariant>

#include "services/bean/trade_option_model.h"

namespace optionfmt {

struct Column
{
    const char *title; // translation key
    int width;
    bool left = false; // left-aligned (else centred)
    bool link = false; // the "详情" link of the row
};

// The 17 columns of the current contracts and the 16 of the ended ones.
const QList<Column> &currentColumns();
const QList<Column> &historyColumns();
// The column of the live price in the current list.
inline constexpr int kPriceColumn = 9;

// `value` grouped with `decimals`, then a blank and `unit` when one is given; "--" when the
// value is not a number.
QString amount(const QVariant &value, int decimals, const QString &unit = QString());
// "--" for an empty text, else as amount().
QString amountOrDashes(const QString &value, int decimals, const QString &unit = QString());

QString currentCell(const TradeOptionModel &model, int column);
QString historyCell(const TradeOptionModel &model, int column);

} // namespace optionfmt
