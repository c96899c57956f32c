#pragma once
// Controller of the current option contracts: the search values, the status pop-up, the load
// through the session's option list and the opening of a contract's detail.

#include <QPointer>
#include <QString>
#include <QWidget>

#include "kit/logic.h"
#include "pages/trade/option/option_trade_state.h"
#include "services/bean/rep_trade_option.h"
#include "services/bean/trade_option_model.h"

class OptionTradeLogic : public kit::Logic
{
    Q_OBJECT
public:
    // The status pop-up: offset from the field's corner and its size.
    static constexpr int kPopLeft = 50;
    static constexpr int kPopTop = 26;
    static constexpr int kPopWidth = 180;
    static constexpr int kPopHeight = 120;

    explicit OptionTradeLogic(QObject *parent = nullptr);

    OptionTradeState &state() { return m_state; }
    const OptionTradeState &state() const { return m_state; }

    // A language switch asks for the shown contracts again: the server words their states in
    // the language of the request.
    void onInit() override;
    // The first load, once the page is first shown.
    void onReady() override;

    // The filter of the search values shown now.
    RepTradeOption filter() const;
    // Loads the contracts of the search values through the session's option list.
    void getList();
    // Opens the status pop-up at the status field (statusKey).
    void selectStatusType();
    // A row of the status pop-up: remembered for the next query, not loaded.
    void chooseStatus(int index);
    void resetCondition();
    // Fetches the contract and, on success, asks the view to open its detail.
    void optionDetail(qint64 id);

    // The status field, where the pop-up opens.
    QPointer<QWidget> statusKey;

signals:
    void detailLoaded(const TradeOptionModel &model, int detailType);

private:
    OptionTradeState m_state;
    bool m_loaded = false;
};
