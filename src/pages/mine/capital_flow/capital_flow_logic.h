#pragma once
// Controller of the capital-flow tab: maps the chosen record type to its endpoint and body,
// keeps the range within 30 days, and shows the rows of the last query sent. Each query has a
// sequence number; a reply to an older query than the last one sent is dropped, so the rows
// and the layout they are drawn with always belong to the same query.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "kit/event_bus.h"
#include "kit/logic.h"
#include "kit/ordered_json.h"
#include "pages/mine/capital_flow/capital_flow_state.h"

class CapitalFlowLogic : public kit::Logic
{
    Q_OBJECT
public:
    static constexpr int kMaxSpanDays = 30;
    static constexpr int kFirstRangeDays = 7;

    // One request of the record-type table.
    struct FlowRequest
    {
        QString path;
        kit::OrderedJson body;
    };

    explicit CapitalFlowLogic(QObject *parent = nullptr);

    CapitalFlowState &state() { return m_state; }
    const CapitalFlowState &state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // The source texts of the record types: ten, or eleven for an institution user (any
    // role other than 0), whose "机构内转记录" comes at index 9.
    static QStringList recordTypes(int organUserType);
    // The request of the type at `typeIndex`; nothing for an index outside the table.
    static std::optional<FlowRequest> requestFor(int typeIndex, bool isOrgan,
                                                 const QString &startDate,
                                                 const QString &endDate);
    // The role of the signed-in user as the main window knows it (0 when unknown).
    static int organUserType();

    // Builds the record-type list for `organUserType` and marks the pop-up open.
    void showFlowRecord(int organUserType);
    // The pop-up was closed by a tap outside it.
    void flowRecordDismissed();
    // Stores a range of at most 30 calendar days; a longer one toasts and keeps the old one.
    // Nothing is sent.
    void updateTime(const QDate &start, const QDate &end);
    // The "查询" action.
    void queryFlow();

    // Number of the last query sent (0 before the first).
    quint64 lastQuery() const { return m_lastQuery; }

private:
    void onRecordChosen(const QString &title, int type);
    void _firstQueryCashRecord();
    void send(const FlowRequest &request, const QString &title, bool toastWhenEmpty);
    void onRows(quint64 query, const QString &title, const QList<FundDetailsInfo> &rows,
                bool toastWhenEmpty);
    void onFailed(quint64 query, const QString &msg);

    CapitalFlowState m_state;
    kit::Subscription streamLoss;
    quint64 m_lastQuery = 0;
    // The query whose rows are shown, asked again when the language changes: the server words
    // the rows' types and states in the language of the request.
    std::optional<FlowRequest> m_shownRequest;
    QString m_shownTitle;
};
