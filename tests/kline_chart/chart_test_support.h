#pragma once
// Helpers of the chart tests: a pinned time zone, local times and the reference CSV files.

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <ctime>

namespace charttest {

// Hong Kong time without daylight saving, written as a POSIX rule so that no zone database
// is needed.
inline void pinTimeZone()
{
    qputenv("TZ", "HKT-8");
    tzset();
}

inline qint64 localMs(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime)
        .toMSecsSinceEpoch();
}

// 5 January 2024 at the given local time.
inline qint64 jan5(int hour, int minute, int second = 0)
{
    return localMs(2024, 1, 5, hour, minute, second);
}

// A CSV file with a header row of column names and rows of numbers.
struct Table
{
    QStringList columns;
    QList<QList<double>> rows;

    double at(qsizetype row, const QString &column) const
    {
        return rows[row][columns.indexOf(column)];
    }
};

inline Table readFixture(const QString &name)
{
    Table table;
    QFile file(QStringLiteral(QUORVEX_KLINE_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return table;
    table.columns = QString::fromUtf8(file.readLine()).trimmed().split(u',');
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        QList<double> row;
        for (const QString &cell : line.split(u','))
            row.append(std::strtod(cell.toLatin1().constData(), nullptr));
        table.rows.append(row);
    }
    return table;
}

} // namespace charttest
