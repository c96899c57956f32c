#include "time_order.h"

#include <QJsonObject>
#include <QList>
#include <algorithm>
#include <utility>

namespace peer {

QJsonArray newestFirst(const QJsonArray &rows, const QStringList &timeKeys)
{
    QList<std::pair<QString, QJsonValue>> timed;
    timed.reserve(rows.size());
    for (const QJsonValue &row : rows) {
        QString time;
        for (const QString &key : timeKeys) {
            const QJsonValue value = row.toObject().value(key);
            if (value.isString()) {
                time = value.toString();
                break;
            }
        }
        timed.append({ time, row });
    }
    // The stamps and dates are of one fixed form: their texts sort as their times do.
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto &x, const auto &y) { return x.first > y.first; });
    QJsonArray out;
    for (const auto &[time, row] : std::as_const(timed))
        out.append(row);
    return out;
}

} // namespace peer
