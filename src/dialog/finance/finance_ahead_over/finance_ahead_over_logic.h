#pragma once
// Controller of the early-termination agreement of a contract awaiting the client's signature:
// the two check boxes, the letter behind the link and the signature itself. Box 1 must be
// ticked before anything is sent; box 2 asks for a withdrawal once the financing has ended.
// One signature request at a time.

#include <QJsonValue>
#include <functional>
#include <optional>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_state.h"
#include "kit/logic.h"

class FinanceAheadOverLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit FinanceAheadOverLogic(QObject *parent = nullptr);

    FinanceAheadOverState &state() { return m_state; }
    const FinanceAheadOverState &state() const { return m_state; }

    void getProtocolOne(bool value);
    void getProtocolTwo(bool value);

    // The letter of the contract `applyId` as it will be signed; `onData` gets its figures.
    void signLevelRecordDetail(qint64 applyId, std::function<void(const FinanceOverLetter &)> onData);
    // The signature; `onDone` runs after a success (toast and records reload already done).
    void confirmSignLevelRecord(qint64 applyId, std::function<void()> onDone);
    // The close icon: the view closes the dialog, which ends this controller.
    void getOverCancel();

    bool submitting() const { return m_submitting; }

    // The figures of a termination reply's "data": a map whose amounts are numbers, each
    // written with two decimals; with `withNameAndDate`, "realName" and "stopDate" as text.
    // Nothing for any other shape.
    static std::optional<FinanceOverLetter> readLetter(const QJsonValue &data,
                                                       bool withNameAndDate);

signals:
    void closeRequested();

private:
    FinanceAheadOverState m_state;
    bool m_submitting = false;
};
