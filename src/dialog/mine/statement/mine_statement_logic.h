#pragma once
// Controller of the statement dialog: loads the statements of a range of fewer than 30 days
// (at once for the last 30 calendar days), reloads on every accepted range, and has one
// statement e-mailed. A reply to an older load than the last one sent is dropped; while a
// mailing request runs no other one starts, and a statement mailed from the dialog (or whose
// mailing has an unknown outcome) is not mailed again while it stays open.

#include <QDate>
#include <QSet>
#include <QString>

#include "dialog/mine/statement/mine_statement_state.h"
#include "kit/logic.h"

class MineStatementLogic : public kit::Logic
{
    Q_OBJECT
public:
    static constexpr int kSpanDays = 30; // the last day must be fewer days after the first
    static constexpr int kFirstRangeDays = 29;

    explicit MineStatementLogic(QObject *parent = nullptr);

    MineStatementState &state() { return m_state; }
    const MineStatementState &state() const { return m_state; }

    void onInit() override;

    void getStatementList();
    // Accepts a range whose last day is fewer than 30 days after its first, stores it and
    // reloads; otherwise toasts and keeps the range and the list.
    void updateTime(const QDate &start, const QDate &end);
    // E-mails the statement of row `index` (its "date" as received), once per dialog.
    void sendModel(int index);
    // Asks the view to close; closing the view removes this controller.
    void closePage();

    bool isSending() const { return m_sending; }
    // The statement of `date` was mailed from this dialog, or perhaps was (unknown outcome).
    bool wasSent(const QString &date) const { return m_sent.contains(date); }

signals:
    void closeRequested();

private:
    MineStatementState m_state;
    quint64 m_lastLoad = 0;
    bool m_sending = false;
    QSet<QString> m_sent; // dates mailed, or perhaps mailed
};
