/*
 * Loads the lending-pool rows into the tab's state, sorts and marks them there, and hands a chosen
 * row's inner code to a replaceable callback. onInit loads once and then again on each
 * EventRQChange until onClose cancels the subscription. Changes to the rows end in update(),
 * through which the bound page redraws.
 */
#include "pages/trade/pool/trade_pool_logic.h"

#include <QPointer>
#include <algorithm>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/trade/trade_logic.h"
#include "services/api/trade_info_api.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"

namespace {
using kit::toast;
} // namespace

TradePoolLogic::TradePoolLogic(QObject *parent)
    : kit::Logic(parent)
    , m_instrumentChosen([](const QString &innerCode) {
        // The trade page takes the instrument into its chart and the form of the side shown.
        if (auto *trade = kit::Registry::instance().find<TradeLogic>())
            trade->clickOptionList(innerCode);
    })
{ }

void TradePoolLogic::onInit()
{
    getPoolList();
    streamOrder = eventbus().on<EventRQChange>([this](const EventRQChange &) { getPoolList(); });
}

void TradePoolLogic::onClose() { streamOrder.cancel(); }

void TradePoolLogic::getPoolList()
{
    // The reply may come after this controller is gone; the guarded pointer then reads null and
    // both callbacks do nothing.
    QPointer<TradePoolLogic> self(this);
    TradeInfoApi::getTradePoolList(
        [self](const RespTradePoolList &reply) {
            if (!self)
                return;
            self->m_state.poolList = reply.data;
            // The new rows replace the old ones with no mark set, so a reload drops the selection.
            for (TradePoolList &row : self->m_state.poolList)
                row.isSelected = false;
            if (self->m_state.poolList.isEmpty())
                toast(tr_("暂无数据"));
            self->update();
        },
        [self](const BaseResponse &failure) {
            if (self)
                toast(failure.msg);
        });
}

void TradePoolLogic::sortCode()
{
    // Read before sortType moves on: from 0 the rows sort descending (new type 1), from 1 and from
    // 2 ascending (new types 2 and 0).
    const bool descending = m_state.sortType != 1 && m_state.sortType != 2;
    m_state.sortType = m_state.sortType == 1 ? 2 : m_state.sortType == 2 ? 0 : 1;
    std::stable_sort(m_state.poolList.begin(), m_state.poolList.end(),
                     [descending](const TradePoolList &a, const TradePoolList &b) {
                         return descending ? b.stockcode < a.stockcode : a.stockcode < b.stockcode;
                     });
    update();
}

void TradePoolLogic::onPoolClick(int index)
{
    if (index < 0 || index >= m_state.poolList.size())
        return;
    resetSelected(index);
    // Copied after the row is marked, so the callback may reload the list without pulling the text
    // from under itself.
    const QString innerCode = m_state.poolList.at(index).innercode;
    if (!innerCode.isEmpty() && m_instrumentChosen)
        m_instrumentChosen(innerCode);
}

void TradePoolLogic::resetSelected(int index)
{
    for (int i = 0; i < m_state.poolList.size(); ++i)
        m_state.poolList[i].isSelected = (i == index);
    update();
}

QString TradePoolLogic::getCodeSortImage() const
{
    switch (m_state.sortType) {
    case 1:
        return QStringLiteral("assets/images/trade_icon_sort_down.png");
    case 2:
        return QStringLiteral("assets/images/trade_icon_sort_up.png");
    default:
        return QStringLiteral("assets/images/trade_icon_sort_default.png");
    }
}

void TradePoolLogic::setInstrumentChosen(std::function<void(const QString &)> chosen)
{
    m_instrumentChosen = std::move(chosen);
}
