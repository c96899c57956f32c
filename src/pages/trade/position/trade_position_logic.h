#pragma once
// Controller of the positions tab: filter and sort over the session's positions, row choice
// by mouse or arrow keys, reloads, and the close-out of one position or of all of them.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "kit/logic.h"
#include "pages/trade/position/trade_position_state.h"
#include "services/bean/min_change_model.h"
#include "utils/socket/stock_order_info.h"

class MainLogic;
class QWidget;

class TradePositionLogic : public kit::Logic
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 32;
    static constexpr int kScrollMs = 200;
    // Update ids: the filter choice, the sort icons, the list of rows.
    static inline const QString kFilterId = QStringLiteral("position_filter");
    static inline const QString kSortId = QStringLiteral("position_sort");
    static inline const QString kListId = QStringLiteral("position_rows");

    explicit TradePositionLogic(QObject *parent = nullptr);

    TradePositionState &state() { return m_state; }
    MainLogic *mainLogic() const;

    void onInit() override;
    void onClose() override;

    void filterPositionList();
    void sort();
    void sortCode();
    void sortPrice();
    void sortHoldYk();
    void sortTodayYk();
    void sortTotalValue();
    void sortBaseTotalValue();
    void changePositionListType(int type);
    void refreshList(int ispush = 0, bool withLoading = true);
    void onPositionClick(const std::shared_ptr<StockPositionInfo> &info);
    void keyBoardUp();
    void keyBoardDown();

    // Close-outs. `context` is the tab (unused: the dialogs live in the window's overlay).
    void closePosition(QWidget *context = nullptr);
    void closeAllPosition(QWidget *context = nullptr);
    // Adds the selected position's instrument to the watch list unless it is on it.
    void addStockOptional();

    // The sort icon of a column whose ascending state is `ascending`.
    static QString sortImage(int sortType, int ascending);
    QString getCodeSortImage() const { return sortImage(m_state.positionSortType, 1); }
    QString getPriceSortImage() const { return sortImage(m_state.positionSortType, 3); }
    QString getHoldYKSortImage() const { return sortImage(m_state.positionSortType, 5); }
    QString getTodayYKSortImage() const { return sortImage(m_state.positionSortType, 7); }
    QString getValueSortImage() const { return sortImage(m_state.positionSortType, 9); }
    QString getBaseValueSortImage() const { return sortImage(m_state.positionSortType, 11); }
    // The state a tap on the header of a column with that ascending state leads to.
    static int nextSortType(int sortType, int ascending);

    // A close-out order goes out only at a positive finite price (a position whose current
    // price is 0 or missing is not closed at 0).
    static bool closeOutPriced(const StockOrderInfo &order);
    // The close-out order of `position` under `rules` for `userId`.
    static StockOrderInfo closeOutOrder(const StockPositionInfo &position,
                                        const MinChangeModel &rules, qint64 userId);
    // 99 % of `price`: Hong Kong (type 1) down onto the tick grid on exact decimals, then
    // rounded to 2 decimals for Shanghai/Shenzhen (type 3) and 3 for all others.
    static double closeOutPrice(qint64 type, double price, double tick);
    // The closable quantity in whole trading units (below the minimum, or of stock type 5,
    // unchanged); a trading unit of 0 or less counts as 1.
    static int closeOutQuantity(qint64 availableCount, const MinChangeModel &rules);
    // The OrderResp of a reply frame: error code and message; nothing when it cannot be read.
    static std::optional<std::pair<int, QString>> replyOf(const QByteArray &frame);

signals:
    // The table should take the keyboard focus.
    void focusRequested();
    // The rows should scroll to `offset` in `ms` milliseconds (0: at once).
    void scrollRequested(double offset, int ms);

private:
    void toast(const QString &text);
    void showLoading();
    void dismissLoading();
    void onPushRefresh(int ispush);
    void confirmCloseOne(const QString &innerCode);
    void sendCloseOne(const StockOrderInfo &order);
    void confirmCloseAll();
    struct CloseAllBatch;
    void buildCloseAll(const std::shared_ptr<CloseAllBatch> &batch);
    void sendCloseAll(const std::shared_ptr<CloseAllBatch> &batch);
    void closeAllAnswered(const std::shared_ptr<CloseAllBatch> &batch, bool ok,
                          const QString &message);
    void postWatchList(const StockPositionInfo &position);

    TradePositionState m_state;
    QPointer<MainLogic> m_mainLogic;
};
