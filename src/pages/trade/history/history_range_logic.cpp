/*
 * Keeps the range that each load reads and wraps the shared helpers, so a derived controller
 * supplies only load() and its reply type.
 */
#include "pages/trade/history/history_range_logic.h"

#include "pages/trade/history/history_format.h"
#include "utils/translation/translate.h"
#include "kit/overlay.h"

// The range is held by reference and belongs to the derived controller's state, so what query()
// writes is what load() reads.
HistoryRangeLogic::HistoryRangeLogic(HistoryRange &range, QString exportPath, QObject *parent)
    : kit::Logic(parent)
    , m_range(range)
    , m_exportPath(std::move(exportPath))
{
}

void HistoryRangeLogic::onClose() { m_push.cancel(); }

void HistoryRangeLogic::query(const QString &codeOrname, const QString &start,
                              const QString &end)
{
    // All three values are stored before load(), which takes no range of its own.
    m_range.codeOrname = codeOrname;
    m_range.startDate = start;
    m_range.endDate = end;
    load(true);
}

void HistoryRangeLogic::exportWeb(const QString &codeOrname, const QString &start,
                                  const QString &end)
{
    historyfmt::exportWeb(m_exportPath, codeOrname, start, end);
}

std::function<void(const BaseResponse &)> HistoryRangeLogic::failure()
{
    // The reply can arrive after the controller is deleted; the guarded pointer is null then and
    // the message is dropped.
    QPointer<HistoryRangeLogic> self(this);
    return [self](const BaseResponse &reply) {
        if (self)
            toast(reply.msg);
    };
}

QString HistoryRangeLogic::today() { return historyfmt::todayText(); }

QString HistoryRangeLogic::noData() { return tr_("暂无数据"); }

void HistoryRangeLogic::toast(const QString &text) { kit::toast(text); }

void HistoryRangeLogic::closeLoadingForPush() { historyfmt::closeLoadingForPush(); }
