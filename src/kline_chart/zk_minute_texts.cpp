/*
 * Formats a point's time, volume and turnover as finished strings for the minute panes' top lines.
 */
#include "kline_chart/zk_minute_texts.h"

#include <QDateTime>

#include "utils/common/app_tool.h"

QString ZkMinuteTexts::timeText(qint64 milliseconds)
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::LocalTime);
    return QLatin1Char('[') + time.toString(QStringLiteral("yyyy/MM/dd HH:mm")) + QLatin1Char(']');
}

QString ZkMinuteTexts::volumeText(qint64 volume)
{
    // The larger limit is tested first because such a volume would pass the second test too.
    // Negative volumes fail both and are written without a unit.
    if (volume >= 100'000'000)
        return AppTool::toFixed(double(volume) / 100'000'000, 2) + QStringLiteral("亿");
    if (volume >= 100'000)
        return AppTool::toFixed(double(volume) / 10'000, 2) + QStringLiteral("万");
    return AppTool::formatMoney(volume);
}

QString ZkMinuteTexts::turnoverText(double turnover)
{
    if (turnover >= 100'000'000)
        return AppTool::toFixed(turnover / 100'000'000, 2) + QStringLiteral("亿");
    // Dividing by 10,000 from 100,000 on means the shortened form starts at 10.00万.
    if (turnover >= 100'000)
        return AppTool::toFixed(turnover / 10'000, 2) + QStringLiteral("万");
    return AppTool::formatMoney(turnover, 2);
}
