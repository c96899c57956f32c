#pragma once
// Controller of the financing application panel: loads the configuration and the application
// in force, takes the period and ratio choices (with the lines of the ratio), sends the
// application, and adopts the contract the records announce as in effect.

#include <QList>

#include "kit/logic.h"
#include "kit/ordered_json.h"
#include "pages/mine/finance_apply/finance_apply_state.h"

class FinanceApplyLogic : public kit::Logic
{
    Q_OBJECT
public:
    FinanceApplyLogic();

    FinanceApplyState &state() { return m_state; }

    void onInit() override;
    void onClose() override;

    // Loads the application named by `request` ({"id": applyId}) without the overlay.
    void queryFinanceRecord(const kit::OrderedJson &request);
    // Ask the view to open the drop-down lists; nothing in the read-only form.
    void showPeriodList();
    void showRatioList();
    void choosePeriod(const QString &content, const QString &id);
    void chooseRatio(const QString &content, const QString &id);
    // The "申请" action: freeze, period and ratio checks, then one application.
    void replyFinance();
    // A load of the financing records: once none is under review ("applyCheck"), a new
    // application may be sent again.
    void recordsLoaded(const QList<RespFinanceRecord> &records);

    // The user may not apply (institution role -1): "申请" is drawn dim and does nothing.
    bool applyBlocked() const;
    // "申请" would start an application now.
    bool canApply() const;
    QString accountNo() const;

signals:
    void periodListRequested();
    void ratioListRequested();
    // Close the drop-down list shown.
    void listDismissRequested();

private:
    void queryConfigure();
    void adoptEffect(qint64 id);
    void checkReview();

    FinanceApplyState m_state;
    bool m_checkingReview = false;
};
