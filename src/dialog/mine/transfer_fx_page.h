#pragma once
// The transfer penalty confirmation "转账罚息提示": the estimated figures of a transfer that
// costs penalty interest, and the application itself.

#include <QWidget>
#include <functional>

#include "services/bean/fx_cash_model.h"
#include "services/bean/req_account_transfer.h"

class QLabel;
class RaisedButton;

class TransferFxPage : public QWidget
{
    Q_OBJECT
public:
    TransferFxPage(const ReqAccountTransfer &transfer, std::function<void()> onSuccess,
                   const FxCashModel &fxCash, QWidget *parent = nullptr);

    // Opens the confirmation in the window's overlay (a tap outside does not close it).
    static TransferFxPage *open(const ReqAccountTransfer &transfer, std::function<void()> onSuccess,
                                const FxCashModel &fxCash);

    // The five figures as shown, in row order.
    QStringList figures() const;

private:
    void submit();
    void applyTheme();

    ReqAccountTransfer m_transfer;
    std::function<void()> m_onSuccess;
    FxCashModel m_fxCash;
    bool m_submitting = false;
    QList<QLabel *> m_rowLabels;
    QList<QLabel *> m_rowFigures;
    QLabel *m_text = nullptr;
    QLabel *m_note = nullptr;
    QLabel *m_question = nullptr;
    RaisedButton *m_cancel = nullptr;
    RaisedButton *m_submit = nullptr;
};
