#pragma once
// Controller of the ended option contracts: the trade-date range (at most 30 days), the query
// and the opening of a contract's detail in its history form.

#include <QDate>
#include <QString>

#include "kit/logic.h"
#include "kit/ordered_json.h"
#include "pages/trade/option/option_history_state.h"
#include "services/bean/trade_option_model.h"

class OptionHistoryLogic : public kit::Logic
{
    Q_OBJECT
public:
    static constexpr int kMaxSpanDays = 30;
    // Days before today where the default range starts.
    static constexpr int kDefaultDaysBack = 6;

    explicit OptionHistoryLogic(QObject *parent = nullptr);

    OptionHistoryState &state() { return m_state; }
    const OptionHistoryState &state() const { return m_state; }

    // The default range at once; the first query once the page is first shown. A language
    // switch asks again: the server words the contracts' states in the request's language.
    void onInit() override;
    void onReady() override;

    // Today minus six days .. today.
    void initTime();
    // The request body of the search values shown now.
    kit::OrderedJson request() const;
    void queryHistoryOptionList();
    // A range chosen in the picker: kept when it spans at most 30 days, else refused with a
    // toast. Never queries.
    void updateTime(const QDate &start, const QDate &end);
    void resetCondition();
    void optionDetail(qint64 id);

    // The earliest day the picker offers: the first of this month, one year back.
    static QDate firstSelectableDay(const QDate &today);

signals:
    void detailLoaded(const TradeOptionModel &model, int detailType);

private:
    OptionHistoryState m_state;
    bool m_loaded = false;
};
