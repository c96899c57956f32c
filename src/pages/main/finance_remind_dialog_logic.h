#pragma once
// Controller of the financing-expiry reminder: asks the server not to remind the user of the
// contract again.

#include <QString>

#include "kit/logic.h"

class FinanceRemindDialogLogic : public kit::Logic
{
    Q_OBJECT
public:
    explicit FinanceRemindDialogLogic(QObject *parent = nullptr);

    // Sends {"id": applyId} (with the common fields) behind the loading indicator. On success
    // emits finished(); on failure toasts the server's message and the dialog stays open.
    void financeExpireRemind(qint64 applyId);
    bool isPending() const { return m_pending; }

signals:
    // The server accepted the request: the reminder's dialog closes.
    void finished();

private:
    bool m_pending = false;
};
