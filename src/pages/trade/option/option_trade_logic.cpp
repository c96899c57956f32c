/*
 * Turns the search values into a filter and passes it to MainLogic, which holds the contracts; no
 * rows are kept here. Loads start when the page is ready, on a query, on a reset and on a language
 * switch after the first load. A chosen status waits in the state for the next load.
 */
#include "pages/trade/option/option_trade_logic.h"

#include "kit/registry.h"
#include "pages/main/main_logic.h"
#include "pages/trade/algo/view/algo_select_pop.h"
#include "pages/trade/option/option_pop_detail_logic.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/shared_prefs/shared_prefs.h"
#include "widgets/pop_toast_manager.h"

OptionTradeLogic::OptionTradeLogic(QObject *parent)
    : kit::Logic(parent)
{
}

void OptionTradeLogic::onInit()
{
    listen<EventLanguage>(eventbus(), [this](const EventLanguage &) {
        // A switch before the first load needs no request of its own: onReady() will make one.
        if (m_loaded)
            getList();
    });
}

void OptionTradeLogic::onReady()
{
    m_loaded = true;
    getList();
}

RepTradeOption OptionTradeLogic::filter() const
{
    RepTradeOption filter;
    // The index is shared by both status lists: 1 shows "待上传" and sends "6". Index 0 sends an
    // empty status.
    filter.status = m_state.statusTypeList.value(m_state.statusIndex);
    filter.contractno = m_state.contractNoController.text();
    filter.codeOrName = m_state.codeOrNameController.text();
    filter.userid = SharedPrefs::getInt64(QStringLiteral("userId"), 0);
    return filter;
}

void OptionTradeLogic::getList()
{
    if (MainLogic *main = kit::Registry::instance().find<MainLogic>())
        main->getOptionList(filter());
}

void OptionTradeLogic::selectStatusType()
{
    QWidget *field = statusKey;
    if (!field)
        return;
    // The pop-up's callback may run after this object is gone; the guarded pointer is then null.
    QPointer<OptionTradeLogic> self(this);
    auto *list = new AlgoSelectPop(m_state.statusList, [self](int index) {
        // Closed before the guard is tested, so the pop-up goes away even without its logic.
        PopToastManager::instance()->dissmiss();
        if (self)
            self->chooseStatus(index);
    });
    list->setObjectName(QStringLiteral("optionStatusPop"));
    const QPoint at = PopToastManager::anchorOf(field);
    PopToastManager::instance()->buildUI(list, field, at.x(), at.y(), kPopHeight, kPopLeft, kPopTop,
                                         kPopWidth);
}

void OptionTradeLogic::chooseStatus(int index)
{
    if (index < 0 || index >= m_state.statusList.size())
        return;
    m_state.statusIndex = index;
    update();
}

void OptionTradeLogic::resetCondition()
{
    m_state.contractNoController.clear();
    m_state.codeOrNameController.clear();
    m_state.statusIndex = 0;
    update();
    // Unlike a chosen status, a reset loads at once.
    getList();
}

void OptionTradeLogic::optionDetail(qint64 id)
{
    QPointer<OptionTradeLogic> self(this);
    OptionPopDetailLogic::fetch(id, [self](const TradeOptionModel &model) {
        if (self)
            emit self->detailLoaded(model, 0);
    });
}
