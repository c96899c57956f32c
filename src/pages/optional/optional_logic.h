#pragma once
// Controller of the watch list: loads the user's list from the server, shows one market of
// it in sort order, keeps the rows live from a quote snapshot and the quote socket, holds the
// selection, and answers other screens (the stock page, order entry) that use the list as a
// service: membership, reload, subscription, selection and sort.

#include <QPointF>
#include <QString>
#include <optional>

#include "kit/logic.h"
#include "pages/optional/optional_state.h"

class QKeyEvent;
class YsHqInfo;
struct OptionalList;
struct TickInfo;

class OptionalLogic : public kit::Logic
{
    Q_OBJECT
public:
    // Page index of the watch list in the main window's page view.
    static constexpr int kPage = 1;
    // Update id of a change of `rowCount` or `allCount`.
    static inline const QString kCountsId = QStringLiteral("optional_counts");

    explicit OptionalLogic(QObject *parent = nullptr);

    OptionalState &state() { return m_state; }

    void onInit() override;
    void onClose() override;

    // Reloads the list, then shows the current market, loads its snapshot and subscribes.
    void getOptionalList();
    // Shows market `market` (0 all, 1 Hong Kong, 2 US, 3 A-shares) and sorts.
    void changeMarket(int market);
    // One snapshot request for the rows shown.
    void getOptionalMarketInit();
    // Puts every entry, of every market, on the quote socket's screen key list.
    void subscribe();
    // One pushed quote for a row shown.
    void handleMarket(const YsHqInfo &quote);
    // True when any entry, of any market, has this inner code.
    bool isOptional(const QString &innerCode) const;
    void onStockClick(const OptionalRow &stock);
    // Opens the row in the stock page.
    void onStockDoubleClick(const OptionalRow &stock);
    // A header tap: the column's rule cycle, then the market shown again in the new order.
    void sort(const QString &key);
    // A market tab tap.
    void onChooseMarket(const BtnInfo &tab);
    // Arrow keys move the selection (a held one keeps moving it), F5 and Enter open the
    // selected row (a held one once).
    void handleKeyEvent(const QKeyEvent &event);
    // Whether handleKeyEvent acts on `key`.
    static bool handlesKey(int key);
    void scrollToSelected();
    // The page shown changed.
    void onPageViewChange(int page);
    void changeLanguage();
    void changeTheme();

    // Pointer rules of a row, shared by the page and the compact panels (window positions).
    enum class Release { Drag, Click, DoubleClick };
    static constexpr int kDoubleClickMs = 500;
    static constexpr double kDragSlop = 5;
    void onPointerDown(QPointF windowPos);
    void onPointerMove(QPointF windowPos);
    // A release on row `row` (an index into the caller's list): a drag does nothing; otherwise
    // a second release on the selected row within 500 ms is a double click. A click or a
    // double click then selects `row` and restarts the click timer; the caller acts on it.
    Release onPointerRelease(int row);

    // Where a list must scroll so that the row spanning [top, top + rowHeight) is in view,
    // for a list `height` high scrolled to `offset`; none when it is in view already.
    static std::optional<double> scrollTargetFor(double top, double rowHeight, double height,
                                                 double offset);

signals:
    // A subscription replaced the quote socket's screen keys (or cleared them while the
    // socket is down); screens that add a key of their own add it again.
    void subscribed();

private:
    void rebuildLists(const OptionalList &group);
    static void applyTick(StockInfo &row, const TickInfo &tick);
    void toast(const QString &text);
    void buildDescriptors();

    OptionalState m_state;
};
