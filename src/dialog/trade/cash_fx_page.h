#pragma once
// The withdrawal penalty confirmation "提现罚息提示": the estimated figures of a withdrawal that
// costs penalty interest, and the request itself, sent with the amount as a number.

#include <QWidget>
#include <functional>

#include "services/bean/fx_cash_model.h"

class QLabel;
class RaisedButton;

class CashFxPage : public QWidget
{
    Q_OBJECT
public:
    CashFxPage(int currencyIndex, const FxCashModel &fxCash, const QString &accountNo,
               double amount, qint64 bankId, std::function<void()> onSuccess,
               QWidget *parent = nullptr);

    // Opens the confirmation in the window's overlay (a tap outside does not close it).
    static CashFxPage *open(int currencyIndex, const FxCashModel &fxCash, const QString &accountNo,
                            double amount, qint64 bankId, std::function<void()> onSuccess);

    // The five figures as shown, in row order.
    QStringList figures() const;

private:
    void submit();
    void applyTheme();

    int m_currencyIndex;
    FxCashModel m_fxCash;
    QString m_accountNo;
    double m_amount;
    qint64 m_bankId;
    std::function<void()> m_onSuccess;
    bool m_submitting = false;
    QList<QLabel *> m_rowLabels;
    QList<QLabel *> m_rowFigures;
    QLabel *m_text = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_question = nullptr;
    RaisedButton *m_cancel = nullptr;
    RaisedButton *m_submit = nullptr;
};
