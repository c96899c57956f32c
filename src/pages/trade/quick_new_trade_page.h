#pragma once
// The quick-order dialog: a 600 × 491 panel with its header (the only way to close it), a
// 买入/卖出 segment and the two forms, each built when first shown.

#include <QWidget>
#include <memory>

#include "kit/registry.h"
#include "pages/trade/quick_new_trade_logic.h"

class ButtonSwitchPage;
class QStackedWidget;
class QuickNewBuyPage;
class QuickNewSellPage;
struct StockInfo;

class QuickNewTradePage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 491;

    explicit QuickNewTradePage(QWidget *parent = nullptr);
    // The dialog on an instrument (the opener's); none leaves the instrument to choose.
    explicit QuickNewTradePage(std::shared_ptr<StockInfo> stock, QWidget *parent = nullptr);

    const std::shared_ptr<StockInfo> &stock() const { return m_logic->argument(); }
    QuickNewTradeLogic *logic() const { return m_logic.get(); }
    ButtonSwitchPage *segment() const { return m_segment; }
    // The forms, null until first shown.
    QuickNewBuyPage *buyPage() const { return m_buy; }
    QuickNewSellPage *sellPage() const { return m_sell; }
    QWidget *currentForm() const;

private:
    void redraw();
    void showPage(int index);

    kit::Registered<QuickNewTradeLogic> m_logic { this };
    ButtonSwitchPage *m_segment = nullptr;
    QStackedWidget *m_stack = nullptr;
    QuickNewBuyPage *m_buy = nullptr;
    QuickNewSellPage *m_sell = nullptr;
};
