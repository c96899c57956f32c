/*
 * Turns dates and figures into the texts and colours of the history pages, and holds their two
 * stateless actions, closing the loading indicator and launching an export.
 */
#include "pages/trade/history/history_format.h"

#include <cmath>

#include "common/color/qx_color_config.h"
#include "kit/clock.h"
#include "kit/overlay.h"
#include "services/bean/req_trade_export.h"
#include "utils/common/app_tool.h"
#include "utils/http/loading.h"
#include "utils/shared_prefs/pref_keys.h"

namespace historyfmt {

QString dateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString todayText() { return dateText(kit::Clock::now().date()); }

QString profitText(double value)
{
    // Only the plus is added here: 12.5 gets "+" before its formatted text, while 0 and negative
    // values go to formatMoney() as they are.
    return (value > 0 ? QStringLiteral("+") : QString()) + AppTool::formatMoney(value, 2);
}

QColor profitColor(double value)
{
    if (value > 0)
        return QColor(kRise);
    if (value < 0)
        return QColor(kFall);
    // Reached by 0, and by NaN too, since both comparisons are false for it.
    return QxColorConfig().color33;
}

QString summaryNumber(const QString &text, int decimals)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed == QStringLiteral("null"))
        return QStringLiteral("--");
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QStringLiteral("--");
    return AppTool::tryFormatMoney(trimmed, decimals).value_or(QStringLiteral("--"));
}

using kit::toast;

void closeLoadingForPush()
{
    if (Loading::isShowing())
        Loading::dismiss();
}

void exportWeb(const QString &path, const QString &codeOrName, const QString &start,
               const QString &end)
{
    ReqTradeExport request;
    request.dateStart = start;
    request.dateEnd = end;
    request.codeOrName = codeOrName;
    request.userid = QString::number(Prefs::userId());
    // The dereferences below rely on the four fields having been assigned just above.
    const AppTool::Params params {
        { QStringLiteral("dateStart"), *request.dateStart },
        { QStringLiteral("dateEnd"), *request.dateEnd },
        { QStringLiteral("codeOrName"), *request.codeOrName },
        { QStringLiteral("userid"), *request.userid },
    };
    AppTool().launchExportWeb(path, params);
}

} // namespace historyfmt
