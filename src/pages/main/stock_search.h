#pragma once
// Instrument search of the title bar and the order forms: the three search passes over the
// reference store, the market label of a suggestion, and the suggestion card both show
// (a panel inside the window, as tall as its rows up to 278, rows of code, name and market, or
// "未能找到结果").

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "kit/ordered_map.h"

struct StockInfo;
class QListView;
class QWidget;

class StockSearch
{
public:
    using Stocks = kit::OrderedMap<QString, std::shared_ptr<StockInfo>>;
    static constexpr int kRowHeight = 30;
    static constexpr int kPanelHeight = 278;

    // Suggestions for the typed text: listed stocks whose code, then name (both lower-cased),
    // then pinyin key (as stored) contain the lower-cased text, in map order. A stock that
    // matches in several passes is listed once per pass. Empty text: no suggestions.
    static QList<std::shared_ptr<StockInfo>> suggestions(const QString &text, const Stocks &stocks);
    // As above over the reference store of the running terminal.
    static QList<std::shared_ptr<StockInfo>> suggestions(const QString &text);
    // The translated market label of a market number; empty for an unknown market.
    static QString getMarketName(const QString &marketNo);

    // The suggestion card, `width` wide: a list named "searchList" of `rows` (returned in
    // `list`), or the label "searchEmpty" when there are none. A click on row i calls
    // `onChoose(i)`.
    // The card's width at which every row of `rows` shows its code, name and market whole
    // (with the scroll bar the list then shows).
    static int panelWidthFor(const QList<std::shared_ptr<StockInfo>> &rows);
    // The card's height for `rowCount` rows: as tall as they are, up to kPanelHeight (nine whole
    // rows, the rest scroll); with no rows, room for "未能找到结果" on two lines.
    static int panelHeightFor(qsizetype rowCount);
    static QWidget *buildPanel(const QList<std::shared_ptr<StockInfo>> &rows, int width,
                               std::function<void(int)> onChoose, QListView **list = nullptr);
};
