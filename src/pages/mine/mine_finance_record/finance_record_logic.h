#pragma once
// Controller of the financing records: loads the client's contracts, announces the first one in
// effect, keeps the selected row with its last trading day, decides what the action bar offers
// and runs its three buttons and the letter of an ended contract. The view opens the dialogs
// the controller asks for.
//
// The last trading day belongs to one selection: it is cleared at every selection and reload,
// and a reply that arrives after another row was selected (or the list reloaded) is dropped.
// A day that is empty or not a date fails the day rule.

#include <QColor>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

#include "dialog/finance/finance_ahead_over/finance_ahead_over_state.h"
#include "kit/logic.h"
#include "pages/mine/mine_finance_record/finance_record_state.h"

class FinanceRecordLogic : public kit::Logic
{
    Q_OBJECT
public:
    enum class Dialog {
        Estimate, // the early-termination estimate (figures in estimate())
        Agreement, // the termination agreement of the selected contract
        RatioChange, // the ratio change of the selected contract
        ExpireWay, // the handling at expiry of the selected contract
        Letter, // the confirmation letter of an ended contract (figures in letter())
    };
    Q_ENUM(Dialog)

    // What the action bar shows for a status code.
    enum class Bar { Note, Buttons, Letter };

    static constexpr qint64 kMicrosPerDay = 86'400'000'000LL;

    explicit FinanceRecordLogic(QObject *parent = nullptr);

    FinanceRecordState &state() { return m_state; }
    const FinanceRecordState &state() const { return m_state; }

    void onInit() override;
    void onClose() override;

    // "queryRecord" {}; the loading overlay only with `withLoading` (the refresh control).
    void queryFinanceRecord(bool withLoading = true);
    // Selects row `index`; for "effect", "stopCheck" and "stopSign" asks for its last
    // trading day first and redraws when the answer (or its failure) came.
    void onClickModel(int index);

    static Bar barFor(const QString &status);
    static QString getFirstBtn(const QString &status);
    bool getFirstBtnClick(const QString &status) const;
    static bool getSecondBtnClick(const QString &status);
    bool getThirdBtnClick(const QString &status) const;
    // The day rule: the last trading day lies at least 24 hours ahead of kit::Clock::now().
    bool _judgeTradeDateOneDay() const;
    static bool judgeTradeDateOneDay(const QString &lastTradeDate, const QDateTime &now);
    // The colour of a status cell; invalid for the colour of the other cells.
    static QColor getStatusColor(const QString &status);

    // The bar's buttons. Each acts only while the bar offers it for the selected contract;
    // buttons 1 to 3 make sure first that the account is not frozen.
    void getFirstBtnAction();
    void getSecondBtnAction();
    void getThirdBtnAction();
    // "查看确认书" of an ended contract.
    void showLetter();

    // The estimate dialog's "确定": "stopLevelRecord" {}; `onDone(true)` (the confirmation
    // closes) after a success and after an unknown outcome, `onDone(false)` after a refusal.
    void stopLevelRecord(std::function<void(bool ok)> onDone);
    // The expiry way just saved for the selected contract.
    void onExpireChanged(int renewalType);

    const FinanceOverLetter &estimate() const { return m_estimate; }
    const FinanceOverLetter &letter() const { return m_letter; }
    // Number of loads applied, voided replies not counted.
    int loads() const { return m_loads; }

signals:
    void dialogRequested(FinanceRecordLogic::Dialog dialog);

private:
    void onRecords(const QJsonObject &reply);
    void unlessFrozen(std::function<void()> then);
    void queryStopLevelDetail();

    FinanceRecordState m_state;
    kit::Subscription streamFinance;
    quint64 m_selection = 0; // changes with every selection and reload
    bool m_checking = false; // a freeze check runs
    bool m_stopping = false; // "stopLevelRecord" runs
    FinanceOverLetter m_estimate;
    FinanceOverLetter m_letter;
    int m_loads = 0;
};
