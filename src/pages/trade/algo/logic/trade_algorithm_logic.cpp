/*
 * Keeps the list of parent orders and the chosen row, and turns user actions into requests, events
 * and signals. A successful load replaces the rows as a whole and then calls update(). Stops pass
 * through a confirmation dialog into stopAlgorithm(), where two flags cooperate: m_stopping blocks
 * a second stop, and m_stopAwaitsList lets a list requested after the stop lift that block.
 * Replies and dialog callbacks can come after the controller is gone, so they hold it through a
 * QPointer and test it before touching it.
 */
#include "pages/trade/algo/logic/trade_algorithm_logic.h"

#include <QAbstractButton>
#include <QPointer>

#include "kit/overlay.h"
#include "kit/registry.h"
#include "pages/trade/algo/view/trade_algorithm_over.h"
#include "pages/trade/algo/view/trade_over_and_revocation.h"
#include "pages/trade/trade_logic.h"
#include "services/api/trade_info_api.h"
#include "utils/eventbus/eventbus_util.h"
#include "utils/translation/translate.h"

namespace {

using kit::toast;

// A stop confirmation: guarded, Enter presses its "确认", Esc closes it.
void present(QWidget *dialog)
{
    kit::Overlay::DialogOptions options;
    options.dismissOnTapOutside = false;
    options.confirmation = true;
    options.confirmButton = dialog->findChild<QAbstractButton *>(QStringLiteral("confirmButton"));
    kit::Overlay::present(dialog, options);
}

} // namespace

TradeAlgorithmLogic::TradeAlgorithmLogic(int scrollMs, QObject *parent)
    : kit::Logic(parent)
    , m_scrollMs(scrollMs)
{
    m_state.refreshBtn.title = QStringLiteral("刷新");
    m_state.refreshBtn.image = QStringLiteral("assets/images/list_icon_refresh.png");
    m_state.refreshBtn.hoverImage = QStringLiteral("assets/images/list_icon_refresh_hover.png");
    m_state.refreshBtn.imageWidth = 18;
}

void TradeAlgorithmLogic::onInit()
{
    // The first load passes no value and so sends a null "algoType"; later reloads pass the chosen
    // type, where 0 leaves the key out.
    getAlgorithmList();
    listen<EventAlgoListRefresh>(
        eventbus(), [this](const EventAlgoListRefresh &) { getAlgorithmList(m_state.algoType); });
}

void TradeAlgorithmLogic::onClose() { cancelSubscriptions(); }

// --- loading ----------------------------------------------------------------------------

kit::OrderedJson TradeAlgorithmLogic::listRequest(std::optional<int> value)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    if (!value)
        body.insert(QStringLiteral("algoType"), nullptr);
    else if (*value != 0)
        body.insert(QStringLiteral("algoType"), *value);
    return body;
}

void TradeAlgorithmLogic::getAlgorithmList(std::optional<int> value)
{
    QPointer<TradeAlgorithmLogic> self(this);
    // A list asked for after a stop ended frees the stop buttons once it has arrived.
    const bool releasesStop = m_stopAwaitsList;
    TradeInfoApi::getAlgorithmList(
        listRequest(value),
        [self, releasesStop](const TradeAlgorithmList &reply) {
            if (!self)
                return;
            QList<Row> rows;
            rows.reserve(reply.data.size());
            // Each load makes new row objects, so a row chosen before it is no longer found in the
            // list by pointer, even if the order is the same.
            for (const TradeAlgorithmDetail &row : reply.data)
                rows.append(std::make_shared<TradeAlgorithmDetail>(row));
            self->m_state.algoList = rows;
            // A list requested before the stop ended may still show the old status, so its arrival
            // frees nothing. A failed load changes neither the rows nor the flags, and the stop
            // stays blocked until a later load succeeds.
            if (releasesStop && self->m_stopAwaitsList) {
                self->m_stopAwaitsList = false;
                self->m_stopping = false;
            }
            self->update();
        },
        [](const BaseResponse &envelope) { toast(envelope.msg); });
}

void TradeAlgorithmLogic::refreshList() { getAlgorithmList(m_state.algoType); }

void TradeAlgorithmLogic::changeOrderListType(int type)
{
    // Choosing the current type again loads nothing; refreshList() is the way to reload it.
    if (type == m_state.algoType)
        return;
    m_state.algoType = type;
    // Shows the new choice at once; the old rows stay until the reply replaces them.
    update();
    getAlgorithmList(type);
}

// --- choosing a row ---------------------------------------------------------------------

void TradeAlgorithmLogic::onPositionClick(const Row &row)
{
    if (!row)
        return;
    onAlgoClick(row);
    m_state.selectedAlgo = row;
    if (auto *trade = kit::Registry::instance().find<TradeLogic>())
        trade->clickOptionList(row->innerCode);
}

void TradeAlgorithmLogic::onAlgoClick(const Row &row)
{
    // All marks are cleared first, so at most one row of the list is selected. `row` must not be
    // null; onPositionClick() checks that before calling.
    for (const Row &r : std::as_const(m_state.algoList))
        r->isSelected = false;
    row->isSelected = true;
    update({ itemId });
}

void TradeAlgorithmLogic::keyBoardDown()
{
    const qsizetype count = m_state.algoList.size();
    if (count == 0)
        return;
    // The search compares shared pointers. Nothing chosen, or a choice from before a reload, gives
    // -1 and starts at the first row; otherwise the step wraps, so with 5 rows index 4 leads to 0.
    const qsizetype at = m_state.algoList.indexOf(m_state.selectedAlgo);
    choose(at < 0 ? 0 : (at + 1) % count);
}

void TradeAlgorithmLogic::keyBoardUp()
{
    const qsizetype count = m_state.algoList.size();
    if (count == 0)
        return;
    // Adding count before subtracting keeps the remainder non-negative: with 5 rows, index 0 gives
    // (0 + 5 - 1) % 5 = 4. With no current row, moving up also starts at the first row.
    const qsizetype at = m_state.algoList.indexOf(m_state.selectedAlgo);
    choose(at < 0 ? 0 : (at + count - 1) % count);
}

void TradeAlgorithmLogic::choose(qsizetype index)
{
    m_state.scrollOffset = int(index) * rowHeight;
    emit scrollRequested(m_state.scrollOffset, m_scrollMs);
    onPositionClick(m_state.algoList.at(index));
}

// --- links ------------------------------------------------------------------------------

QList<TradeAlgorithmLogic::Link> TradeAlgorithmLogic::linksOf(const std::optional<QString> &status)
{
    const QString code = status.value_or(QString());
    if (code == QLatin1String("1"))
        return { Link::Detail, Link::Terminate };
    if (code == QLatin1String("2"))
        return { Link::Detail, Link::Order, Link::Terminate, Link::TerminateAndCancel };
    // Any other status, an absent one included, offers no stop link.
    return { Link::Detail, Link::Order };
}

void TradeAlgorithmLogic::orderDetailDialog(const Row &row)
{
    if (row)
        emit detailRequested(row);
}

void TradeAlgorithmLogic::orderSkip(const Row &row)
{
    if (!row)
        return;
    // Without an id the orders tab cannot be narrowed to this parent's orders (0 would show
    // all of today's): say so rather than open nothing.
    if (!row->uid || *row->uid == 0) {
        toast(tr_("该算法单暂无委托"));
        return;
    }
    orderSkipAction(*row->uid);
}

void TradeAlgorithmLogic::orderSkipAction(qint64 id)
{
    eventbus().fire(EventSkipToOrderPage { id });
}

void TradeAlgorithmLogic::orderTerminateDialog(const Row &row)
{
    if (!row)
        return;
    // The callback keeps its own copy of the shared pointer, so the row survives a reload while
    // the dialog is open.
    QPointer<TradeAlgorithmLogic> self(this);
    present(new TradeAlgorithmOver([self, row] {
        if (self)
            self->stopAlgorithm(1, row);
    }));
}

void TradeAlgorithmLogic::terminateAndRevocationDialog(const Row &row)
{
    if (!row)
        return;
    QPointer<TradeAlgorithmLogic> self(this);
    present(new TradeOverAndRevocation([self, row] {
        if (self)
            self->stopAlgorithm(2, row);
    }));
}

// --- stopping ---------------------------------------------------------------------------

kit::OrderedJson TradeAlgorithmLogic::stopRequest(int stopType, const TradeAlgorithmDetail &row)
{
    kit::OrderedJson body = kit::OrderedJson::object();
    body.insert(QStringLiteral("stopType"), stopType);
    body.insert(QStringLiteral("id"), row.id ? kit::OrderedJson(*row.id) : kit::OrderedJson());
    return body;
}

void TradeAlgorithmLogic::stopAlgorithm(int stopType, const Row &row)
{
    // One stop at a time: a second confirmation while one is on its way starts nothing.
    if (m_stopping)
        return;
    // Set before the request goes out, so a second call finds it. `row` must not be null here,
    // which both dialog methods check before they offer a stop.
    m_stopping = true;
    QPointer<TradeAlgorithmLogic> self(this);
    TradeInfoApi::tradeAlgoStopOperate(stopRequest(stopType, *row),
                                       [self](const ChangeOutcome &outcome) {
                                           // The message is shown even when the controller has
                                           // gone, so the user still learns that the stop was not
                                           // confirmed as done.
                                           if (!outcome.isDone())
                                               toast(outcome.message());
                                           if (!self)
                                               return;
                                           if (outcome.isRefused()) {
                                               self->m_stopping = false;
                                               return;
                                           }
                                           // Stopped, or perhaps stopped: no stop starts until the
                                           // reloaded list shows what the server holds.
                                           self->m_stopAwaitsList = true;
                                           self->getAlgorithmList(self->m_state.algoType);
                                       });
}
