#pragma once
// Controller of the algorithmic-order tab: loads the parent orders by type, reloads after an
// accepted algorithmic order and after a stop, moves the chosen row by click and arrow keys
// (handing its instrument to the order form), jumps to a parent's child orders and stops a
// parent with or without cancelling its open child orders.

#include <QList>
#include <QString>
#include <optional>

#include "kit/logic.h"
#include "kit/ordered_json.h"
#include "pages/trade/algo/logic/trade_algorithm_state.h"

class TradeAlgorithmLogic : public kit::Logic
{
    Q_OBJECT
public:
    using Row = TradeAlgorithmState::Row;

    // The action links of a row.
    enum class Link { Detail, Order, Terminate, TerminateAndCancel };

    static inline const QString itemId = QStringLiteral("algo_item");
    static constexpr int rowHeight = 32;

    // `scrollMs`: how long the list takes to scroll to a row chosen by an arrow key.
    explicit TradeAlgorithmLogic(int scrollMs = 200, QObject *parent = nullptr);

    TradeAlgorithmState &state() { return m_state; }
    const TradeAlgorithmState &state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // Loads the list: no value asks with a null "algoType", 0 without the key, 1–3 for a type.
    void getAlgorithmList(std::optional<int> value = std::nullopt);
    void refreshList();
    void changeOrderListType(int type);

    void onPositionClick(const Row &row);
    void onAlgoClick(const Row &row);
    void keyBoardDown();
    void keyBoardUp();

    void orderDetailDialog(const Row &row);
    // "委托" of a row: jumps to its child orders; a row without "uid" has none to show and
    // gets a toast that says so.
    void orderSkip(const Row &row);
    void orderSkipAction(qint64 id);
    void orderTerminateDialog(const Row &row);
    void terminateAndRevocationDialog(const Row &row);
    // Sends the stop of `row` (1 terminate, 2 terminate and cancel its open child orders).
    void stopAlgorithm(int stopType, const Row &row);

    // The body of the list request for a load with `value`.
    static kit::OrderedJson listRequest(std::optional<int> value);
    static kit::OrderedJson stopRequest(int stopType, const TradeAlgorithmDetail &row);
    // The links of a row with this status, in their order (an absent status counts as "").
    static QList<Link> linksOf(const std::optional<QString> &status);

signals:
    // The list is to scroll to `offset` in `ms` milliseconds.
    void scrollRequested(int offset, int ms);
    // The detail dialog of `row` is to be shown.
    void detailRequested(const TradeAlgorithmState::Row &row);

private:
    void choose(qsizetype index);

    TradeAlgorithmState m_state;
    const int m_scrollMs;
    bool m_stopping = false; // a stop request is on its way, or its list reload
    bool m_stopAwaitsList = false; // a stop ended: the next list loaded frees the stop
};
